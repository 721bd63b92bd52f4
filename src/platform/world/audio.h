#pragma once
// The sound of an engine: the backend that plays, and audio clips loaded by resource path
// ("Sound/Fire"), cached. A missing clip logs one warning per path and reads as null, which
// every source plays as silence.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/world/audio_backend.h"

namespace platform {

class Audio : public EngineService {
 public:
  explicit Audio(Engine& engine);
  ~Audio() override;

  AudioClipRef LoadClip(std::string_view path);
  AudioBackend& Backend() { return *backend_; }
  // Set once at start-up, before anything plays: voices of the old backend are forgotten.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  void EndOfFrame() override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<std::string, AudioClipRef> clips_;  // null entries: known missing
};

// Seconds of sound in a RIFF/WAVE file; 0 when the bytes do not say.
double WavLength(const std::vector<std::uint8_t>& bytes);

}  // namespace platform
