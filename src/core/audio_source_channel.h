#pragma once
// The game's sound channel over the engine's AudioSource, added to the host node: the
// engine's audio backend (SDL_mixer in the window, the null backend headless) plays it.
// Once the host node is gone the channel does nothing and reads as silent.
#include <string>

#include "core/audio_channel.h"
#include "platform/object.h"
#include "platform/world/audio_source.h"

namespace core {

class AudioSourceChannel final : public AudioChannel {
 public:
  explicit AudioSourceChannel(platform::Node& host);

  void SetVolume(float volume) override;
  float Volume() const override;
  void SetEnabled(bool enabled) override;
  bool Enabled() const override;
  void SetClip(const std::string& clip) override;
  const std::string& Clip() const override { return clip_; }
  void SetLoop(bool loop) override;
  bool Loop() const override;
  void Play() override;
  void PlayOneShot(const std::string& clip) override;
  void Stop() override;
  bool IsPlaying() const override;

  platform::AudioSource* Source() const { return source_.Get(); }

 private:
  platform::Handle<platform::AudioSource> source_;
  std::string clip_;
};

}  // namespace core
