#pragma once
// Decodes one video on a thread of its own, a few pictures ahead, into buffers made when it
// starts; the main loop takes the pictures in order. Taking a picture copies it and allocates
// nothing, so a playing video costs the frame loop one copy per picture shown. Destroying the
// worker stops and joins its thread.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class VideoWorker {
 public:
  // Pictures decoded ahead of the one shown.
  static constexpr int Ahead = 3;

  VideoWorker(std::filesystem::path file, int width, int height);
  ~VideoWorker();
  VideoWorker(const VideoWorker&) = delete;
  VideoWorker& operator=(const VideoWorker&) = delete;

  enum class State { Opening, Running, Failed };
  // `wait`: block until the file is open (or failed) instead of answering Opening.
  State Poll(bool wait);
  // The reason, once Failed.
  std::string Error();
  // Seconds per picture, once Running.
  double FrameSeconds();

  // Copies the next picture into `out` (width × height RGB565). False when none is decoded
  // yet (with `wait`: only when the worker failed).
  bool Take(std::uint16_t* out, bool wait);

 private:
  void Run(std::filesystem::path file);

  const int width_, height_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::vector<std::uint16_t>> slots_;
  // Slots in decoding order: [head_, head_ + ready_) are decoded; the rest are free.
  int head_ = 0, ready_ = 0;
  State state_ = State::Opening;
  bool stopping_ = false;
  std::string error_;
  double frameSeconds_ = 0;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace platform
