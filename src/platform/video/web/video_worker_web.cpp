// The web build's worker: no thread and no picture buffers. The decoder cannot open a video
// here, so the worker is failed from the start with the decoder's reason; the player logs it
// once and stops.
#include "platform/video/video_decoder.h"
#include "platform/video/video_worker.h"

namespace platform {

VideoWorker::VideoWorker(std::filesystem::path file, int width, int height) : width_(width), height_(height) {
  std::string error;
  if (!VideoDecoder::Open(file, width_, height_, error)) {
    state_ = State::Failed;
    error_ = std::move(error);
  }
}

VideoWorker::~VideoWorker() = default;

VideoWorker::State VideoWorker::Poll(bool) { return state_; }

std::string VideoWorker::Error() { return error_; }

double VideoWorker::FrameSeconds() { return frameSeconds_; }

bool VideoWorker::Take(std::uint16_t*, bool) { return false; }

}  // namespace platform
