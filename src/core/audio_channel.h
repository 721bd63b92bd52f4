#pragma once
// What the sound manager needs of an audio source. AudioSourceChannel adapts the engine's
// AudioSource component to it; SilentAudioChannel keeps the state a source would have
// (clip, volume, loop, playing) and plays nothing, for stand-ins.
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Node;
}

namespace core {

class AudioChannel {
 public:
  virtual ~AudioChannel() = default;
  virtual void SetVolume(float volume) = 0;
  virtual float Volume() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  // `clip` is a resource path ("Sound/Fire").
  virtual void SetClip(const std::string& clip) = 0;
  virtual const std::string& Clip() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual bool Loop() const = 0;
  virtual void Play() = 0;                                // the set clip, from the start
  virtual void PlayOneShot(const std::string& clip) = 0;  // overlaps what plays
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

// Makes a channel living on `host` (the channel dies with the node).
using AudioChannelFactory = std::function<std::unique_ptr<AudioChannel>(platform::Node& host)>;

class SilentAudioChannel final : public AudioChannel {
 public:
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

}  // namespace core
