#include "platform/world/null_audio_backend.h"

namespace platform {

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  VoiceId id = next_++;
  voices_.emplace(id, Voice{clip.length, 0, volume, loop});
  requests_.push_back({clip.path, volume, loop, id});
  if (requests_.size() > HistoryLimit) requests_.pop_front();
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return voices_.count(voice) != 0; }

float NullAudioBackend::VolumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.volume;
}

void NullAudioBackend::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.loop) v.elapsed += seconds;
    if (!v.loop && v.elapsed >= v.length)
      it = voices_.erase(it);
    else
      ++it;
  }
}

}  // namespace platform
