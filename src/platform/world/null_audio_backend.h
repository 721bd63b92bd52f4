#pragma once
// Plays nothing; keeps the voices' state and a record of every request, for headless runs
// and tests. A clip of known length ends after that much real time; one of unknown length
// ends at the next frame unless it loops.
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "platform/world/audio_backend.h"

namespace platform {

class NullAudioBackend : public AudioBackend {
 public:
  // The most recent requests kept; older ones are forgotten so long runs stay small.
  static constexpr std::size_t HistoryLimit = 1000;

  struct Request {
    std::string clip;  // resource path
    float volume = 1;
    bool loop = false;
    VoiceId voice = 0;
  };

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(double seconds) override;

  const std::deque<Request>& Requests() const { return requests_; }
  // The current volume of a playing voice; negative when it does not play.
  float VolumeOf(VoiceId voice) const;
  std::size_t PlayingCount() const { return voices_.size(); }

 private:
  struct Voice {
    double length;
    double elapsed = 0;
    float volume;
    bool loop;
  };
  std::unordered_map<VoiceId, Voice> voices_;
  std::deque<Request> requests_;
  VoiceId next_ = 1;
};

}  // namespace platform
