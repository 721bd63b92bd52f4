// The web build has no FFmpeg: every video fails to open with the reason, so a player shows
// nothing and the game goes on without it.
#include "platform/video/video_decoder.h"

namespace platform {

struct VideoDecoder::Impl {};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path&, int, int, std::string& error) {
  error = "this build has no video decoding";
  return nullptr;
}

bool VideoDecoder::DecodeNext(std::uint16_t*, std::string& error) {
  error = "this build has no video decoding";
  return false;
}

}  // namespace platform
