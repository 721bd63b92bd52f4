#pragma once
// An audio channel that plays nothing and keeps what a source would have: clip, volume,
// loop, playing, and the one-shots asked for (also handed to `onOneShot`, so a test can
// journal them beside other calls).
#include <functional>
#include <string>

#include "core/audio_channel.h"

namespace testing_support {

class RecordingAudioChannel final : public core::AudioChannel {
 public:
  std::function<void(const std::string& clip)> onOneShot;

  void SetVolume(float volume) override { volume_ = volume; }
  float Volume() const override { return volume_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }
  void SetClip(const std::string& clip) override { clip_ = clip; }
  const std::string& Clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  bool Loop() const override { return loop_; }
  void Play() override { playing_ = !clip_.empty(); }
  void PlayOneShot(const std::string& clip) override {
    lastOneShot_ = clip;
    ++oneShots_;
    if (onOneShot) onOneShot(clip);
  }
  void Stop() override { playing_ = false; }
  bool IsPlaying() const override { return playing_; }

  const std::string& LastOneShot() const { return lastOneShot_; }
  int OneShotCount() const { return oneShots_; }

 private:
  float volume_ = 1;
  bool enabled_ = true;
  bool loop_ = false;
  bool playing_ = false;
  std::string clip_;
  std::string lastOneShot_;
  int oneShots_ = 0;
};

}  // namespace testing_support
