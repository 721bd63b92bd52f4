#pragma once
// Plays a video file into a RenderTexture, as an engine's video player does: Prepare opens
// the file and decodes ahead on a worker thread; `prepareCompleted` runs on the main loop
// once the first picture is ready; Play shows the pictures as real time passes (the game's
// time scale does not slow a video), from the start again after the last (promotion cards
// loop); Stop
// forgets the prepared video. Headless runs wait for the worker whenever a picture is due, so
// a scripted run shows the same pictures on every machine; a window never waits.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/video/render_texture.h"

namespace platform {

class VideoWorker;

class VideoPlayer final : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  std::string url;  // the file to play
  std::shared_ptr<RenderTexture> targetTexture;
  std::function<void(VideoPlayer&)> prepareCompleted;
  std::function<void(VideoPlayer&, const std::string&)> errorReceived;

  void Prepare();
  void Play();
  // Keeps the last picture shown where it stopped (Stop clears nothing in the texture).
  void Pause();
  void Stop();

  bool IsPrepared() const { return prepared_; }
  bool IsPreparing() const { return worker_ && !prepared_; }
  bool IsPlaying() const { return playing_; }
  // Pictures put into the texture since the last Prepare.
  std::int64_t FramesShown() const { return framesShown_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool ShowNext(bool wait);
  void Fail(const std::string& error);

  std::unique_ptr<VideoWorker> worker_;
  bool prepared_ = false;
  bool playing_ = false;
  bool syncWithWorker_ = false;
  double frameSeconds_ = 0;
  double untilNext_ = 0;  // seconds until the next picture is due
  std::int64_t framesShown_ = 0;
};

}  // namespace platform
