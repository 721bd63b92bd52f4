/*
 * Plays clips on mixer channels and hands out voice ids that outlast the channel they started on.
 * Play loads or reuses the file's chunk, starts it on a free channel and records the new id in
 * that channel's slot; Stop, SetVolume and IsPlaying find the channel again through ChannelOf.
 */
#include "app/sdl_mixer_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace app {

namespace {
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

// Sized by the count the mixer really allocated, so slots match channels; 0 marks a channel not
// used yet, as ids start at 1.
SdlMixerBackend::SdlMixerBackend() : channelVoice_(static_cast<std::size_t>(Mix_AllocateChannels(Channels)), 0) {}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
}

Mix_Chunk* SdlMixerBackend::Chunk(const std::filesystem::path& file) {
  if (auto it = chunks_.find(std::string_view(file.native())); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) platform::Log::Warning("sound " + file.string() + " cannot be read: " + Mix_GetError());
  // A failed load is stored as null too, so a bad file is tried and warned about once.
  chunks_.emplace(file.native(), chunk);
  return chunk;
}

platform::VoiceId SdlMixerBackend::Play(const platform::AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = Chunk(clip.file);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || static_cast<std::size_t>(channel) >= channelVoice_.size()) return 0;  // every channel busy
  Mix_Volume(channel, MixVolume(volume));
  const platform::VoiceId voice = next_++;
  // Overwriting the previous id makes it unknown to ChannelOf, so a late Stop for an old voice
  // cannot cut off the new sound.
  channelVoice_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlMixerBackend::ChannelOf(platform::VoiceId voice) const {
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  if (it == channelVoice_.end()) return -1;
  const int channel = static_cast<int>(it - channelVoice_.begin());
  // Ids stay in their slot after the sound ends, so the mixer is asked as well.
  return Mix_Playing(channel) == 0 ? -1 : channel;
}

void SdlMixerBackend::Stop(platform::VoiceId voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerBackend::SetVolume(platform::VoiceId voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlMixerBackend::IsPlaying(platform::VoiceId voice) const { return ChannelOf(voice) >= 0; }

}  // namespace app
