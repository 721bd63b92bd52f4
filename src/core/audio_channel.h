#pragma once
// What the sound manager needs of an audio source. AudioSourceChannel adapts the engine's
// AudioSource component to it.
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

}  // namespace core
