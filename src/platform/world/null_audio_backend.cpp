/*
 * Simulates audio playback by bookkeeping alone. Play adds a voice and logs the request, Advance
 * ages the voices and drops finished ones, and Stop drops one at once. A voice counts as playing
 * exactly while it is in the list.
 */
#include "platform/world/null_audio_backend.h"

#include <algorithm>

namespace platform {

namespace {

// The voice's state in the list, or null.
template <class Voices>
auto* Find(Voices& voices, VoiceId voice) {
  // The pointer leads into the vector, so adding or erasing voices can invalidate it.
  auto it = std::find_if(voices.begin(), voices.end(), [voice](const auto& v) { return v.first == voice; });
  return it == voices.end() ? nullptr : &it->second;
}

}  // namespace

void NullAudioBackend::RequestLog::push_back(const Request& request) {
  // Fills free slots first, then overwrites the oldest. Request 1001 lands in slot 0 and first_
  // moves to 1, so index 0 now reads the second request.
  if (count_ < slots_.size()) {
    slots_[(first_ + count_++) % slots_.size()] = request;
    return;
  }
  slots_[first_] = request;
  first_ = (first_ + 1) % slots_.size();
}

std::string_view NullAudioBackend::Intern(std::string_view path) {
  if (auto it = paths_.find(path); it != paths_.end()) return *it;
  // Set elements keep their address when the table rehashes, and none is erased, so the returned
  // view stays valid.
  return *paths_.emplace(path).first;
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  VoiceId id = next_++;
  voices_.emplace_back(id, Voice{clip.length, 0, volume, loop});
  requests_.push_back({Intern(clip.path), volume, loop, id});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const auto& v) { return v.first == voice; });
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto* v = Find(voices_, voice)) v->volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return Find(voices_, voice) != nullptr; }

float NullAudioBackend::VolumeOf(VoiceId voice) const {
  const auto* v = Find(voices_, voice);
  return v ? v->volume : -1.0f;
}

void NullAudioBackend::Advance(double seconds) {
  std::erase_if(voices_, [seconds](auto& entry) {
    Voice& v = entry.second;
    // Looping voices do not age and end only through Stop. A voice of length 2 advanced by 0.5
    // goes at the fourth call.
    if (!v.loop) v.elapsed += seconds;
    return !v.loop && v.elapsed >= v.length;
  });
}

}  // namespace platform
