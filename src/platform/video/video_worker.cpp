/*
 * Runs a decoder on its own thread and hands its pictures to the main loop through a ring of
 * preallocated buffers. The thread opens the file, publishes Running or Failed, then fills free
 * slots in order and sleeps while the ring is full; Take copies out the oldest slot and frees it.
 * One mutex guards the indices and the state, and one condition variable wakes both sides. The
 * pixels themselves are written and copied outside the lock.
 */
#include "platform/video/video_worker.h"

#include <algorithm>

#include "platform/video/video_decoder.h"

namespace platform {

VideoWorker::VideoWorker(std::filesystem::path file, int width, int height)
    : width_(width), height_(height), slots_(Ahead, std::vector<std::uint16_t>(std::size_t(width) * height)) {
  thread_ = std::thread([this, file = std::move(file)]() mutable { Run(std::move(file)); });
}

// The flag is set under the lock so that the worker cannot miss the wake-up between testing it and
// going to sleep. A decode under way finishes first, and join waits for it.
VideoWorker::~VideoWorker() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void VideoWorker::Run(std::filesystem::path file) {
  std::string error;
  std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(file, width_, height_, error);
  {
    std::lock_guard guard(lock_);
    if (!decoder) {
      state_ = State::Failed;
      error_ = std::move(error);
    } else {
      state_ = State::Running;
      frameSeconds_ = decoder->FrameSeconds();
    }
  }
  changed_.notify_all();
  if (!decoder) return;
  for (;;) {
    int slot;
    {
      std::unique_lock guard(lock_);
      changed_.wait(guard, [this] { return stopping_ || ready_ < Ahead; });
      if (stopping_) return;
      // The first free slot follows the ready ones: with head_ 2 and ready_ 2, slots 2 and 0 are
      // ready and (2 + 2) % 3 gives 1.
      slot = (head_ + ready_) % Ahead;
    }
    // A free slot is the worker's alone until it is counted ready.
    const bool ok = decoder->DecodeNext(slots_[slot].data(), error);
    {
      std::lock_guard guard(lock_);
      if (ok) {
        ++ready_;
      } else {
        state_ = State::Failed;
        error_ = std::move(error);
      }
    }
    changed_.notify_all();
    if (!ok) return;
  }
}

VideoWorker::State VideoWorker::Poll(bool wait) {
  std::unique_lock guard(lock_);
  if (wait) changed_.wait(guard, [this] { return state_ != State::Opening; });
  return state_;
}

std::string VideoWorker::Error() {
  std::lock_guard guard(lock_);
  return error_;
}

double VideoWorker::FrameSeconds() {
  std::lock_guard guard(lock_);
  return frameSeconds_;
}

bool VideoWorker::Take(std::uint16_t* out, bool wait) {
  int slot;
  {
    std::unique_lock guard(lock_);
    // Failure must end the wait too, as no further picture will come. Pictures decoded before the
    // failure are still handed out, because only ready_ decides below.
    if (wait) changed_.wait(guard, [this] { return ready_ > 0 || state_ == State::Failed; });
    if (ready_ == 0) return false;
    slot = head_;
  }
  // The worker never writes a ready slot, so the copy needs no lock.
  std::copy(slots_[slot].begin(), slots_[slot].end(), out);
  {
    std::lock_guard guard(lock_);
    head_ = (head_ + 1) % Ahead;
    --ready_;
  }
  changed_.notify_all();
  return true;
}

}  // namespace platform
