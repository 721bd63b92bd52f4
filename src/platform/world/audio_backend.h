#pragma once
// What plays sound: the desktop front end gives one on SDL_mixer; headless runs and tests
// use the null backend, which plays nothing and records what it was asked.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

struct AudioClip {
  std::string path;            // resource path, "Sound/Fire"
  std::filesystem::path file;  // the file found for it
  double length = 0;           // seconds; 0 when the format does not say
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// 0 names no voice.
using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A clip was loaded: a backend that decodes files does it now, so that playing it later
  // reads nothing in the middle of a frame.
  virtual void Prepare(const AudioClip& /*clip*/) {}
  // A new voice playing the clip from its start; 0 when it cannot be played.
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Real time has passed (once per frame).
  virtual void Advance(double /*seconds*/) {}
};

}  // namespace platform
