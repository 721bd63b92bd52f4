/*
 * Loads audio clips by resource path and owns the backend that plays them. LoadClip finds the
 * file, measures it if it is a .wav, lets the backend prepare it and caches the result. A null
 * backend stands in from construction, so Backend() has an object to return before SetBackend is
 * called. Each end of frame passes the backend real, unscaled time.
 */
#include "platform/world/audio.h"

#include <algorithm>
#include <cassert>

#include "platform/log.h"
#include "platform/world/null_audio_backend.h"

namespace platform {

namespace {

std::uint32_t ReadLittle32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool TagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return at + 4 <= b.size() && std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

// Walks the chunks after the 12-byte header and divides the data size by the byte rate, which lies
// 8 bytes into the "fmt " content: 352800 bytes at 176400 per second give 2 s. "fmt " must come
// before "data", or the length is 0.
double WavLength(const std::vector<std::uint8_t>& bytes) {
  if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return 0;
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = ReadLittle32(bytes, at + 4);
    if (TagAt(bytes, at, "fmt ") && size >= 12 && at + 8 + 12 <= bytes.size()) byteRate = ReadLittle32(bytes, at + 16);
    if (TagAt(bytes, at, "data")) return byteRate > 0 ? static_cast<double>(size) / byteRate : 0;
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  return 0;
}

Audio::Audio(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

Audio::~Audio() = default;

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  assert(backend && "Audio::SetBackend needs a backend: use NullAudioBackend for silence");
  backend_ = std::move(backend);
}

AudioClipRef Audio::LoadClip(std::string_view path) {
  std::string key(path);
  // A cached null is returned too, so a missing path is searched for and warned about once.
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  AudioClipRef clip;
  if (auto file = engine_.GetResources().Find(path)) {
    auto loaded = std::make_shared<AudioClip>();
    loaded->path = key;
    loaded->file = *file;
    if (file->extension() == ".wav")
      if (auto bytes = engine_.GetResources().LoadBytes(path)) loaded->length = WavLength(*bytes);
    // Only the backend set at this moment prepares the clip; a cached clip is not offered again,
    // so SetBackend belongs before the first load.
    backend_->Prepare(*loaded);
    clip = std::move(loaded);
  } else {
    Log::Warning("audio clip '" + key + "' not found; it plays as silence");
  }
  clips_.emplace(std::move(key), clip);
  return clip;
}

void Audio::EndOfFrame() { backend_->Advance(engine_.GetTime().unscaledDeltaTime); }

}  // namespace platform
