#pragma once
// The engine's sound played through SDL_mixer: a voice is a mixer channel, a clip a chunk
// loaded once per file. The mixer must be open (Mix_OpenAudio) for the backend's life.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "platform/text_hash.h"
#include "platform/world/audio_backend.h"

namespace app {

class SdlMixerBackend final : public platform::AudioBackend {
 public:
  static constexpr int Channels = 32;

  SdlMixerBackend();
  ~SdlMixerBackend() override;

  void Prepare(const platform::AudioClip& clip) override { Chunk(clip.file); }
  platform::VoiceId Play(const platform::AudioClip& clip, float volume, bool loop) override;
  void Stop(platform::VoiceId voice) override;
  void SetVolume(platform::VoiceId voice, float volume) override;
  bool IsPlaying(platform::VoiceId voice) const override;

 private:
  // The channel still playing the voice, or -1.
  int ChannelOf(platform::VoiceId voice) const;
  Mix_Chunk* Chunk(const std::filesystem::path& file);

  // By file name; null: cannot be read. Looked up without a copy of the name, so playing
  // a prepared clip allocates nothing.
  std::unordered_map<std::string, Mix_Chunk*, platform::TextHash, std::equal_to<>> chunks_;
  std::vector<platform::VoiceId> channelVoice_;  // the voice each channel last took
  platform::VoiceId next_ = 1;
};

}  // namespace app
