#pragma once
// Plays nothing; keeps the voices' state and a record of every request, for headless runs
// and tests. A clip of known length ends after that much real time; one of unknown length
// ends at the next frame unless it loops. Once its clips are prepared and as many voices
// have played at once as ever will, playing allocates nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/text_hash.h"
#include "platform/world/audio_backend.h"

namespace platform {

class NullAudioBackend : public AudioBackend {
 public:
  // The most recent requests kept; older ones are forgotten so long runs stay small.
  static constexpr std::size_t HistoryLimit = 1000;

  struct Request {
    std::string_view clip;  // resource path, valid while the backend lives
    float volume = 1;
    bool loop = false;
    VoiceId voice = 0;
  };

  // The last HistoryLimit requests, oldest first, in slots that are reused.
  class RequestLog {
   public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Request& operator[](std::size_t i) const { return slots_[(first_ + i) % slots_.size()]; }
    const Request& back() const { return (*this)[count_ - 1]; }
    void push_back(const Request& request);

   private:
    std::vector<Request> slots_ = std::vector<Request>(HistoryLimit);
    std::size_t first_ = 0;
    std::size_t count_ = 0;
  };

  // Room for more voices at once than a game plays.
  NullAudioBackend() { voices_.reserve(64); }

  void Prepare(const AudioClip& clip) override { Intern(clip.path); }
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(double seconds) override;

  const RequestLog& Requests() const { return requests_; }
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
  // The one copy of a clip's path the requests point at.
  std::string_view Intern(std::string_view path);

  std::vector<std::pair<VoiceId, Voice>> voices_;
  std::unordered_set<std::string, TextHash, std::equal_to<>> paths_;
  RequestLog requests_;
  VoiceId next_ = 1;
};

}  // namespace platform
