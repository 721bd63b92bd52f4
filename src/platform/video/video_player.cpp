#include "platform/video/video_player.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/video/video_worker.h"

namespace platform {

VideoPlayer::VideoPlayer() : syncWithWorker_(Engine::HasCurrent() && Engine::Current().Options().headless) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
  if (worker_) return;
  if (!targetTexture) return Fail("no target texture");
  if (url.empty()) return Fail("no video address");
  prepared_ = false;
  framesShown_ = 0;
  worker_ = std::make_unique<VideoWorker>(url, targetTexture->Width(), targetTexture->Height());
}

void VideoPlayer::Play() {
  if (playing_) return;
  if (!worker_) Prepare();
  if (!worker_) return;
  playing_ = true;
  // The first picture shows at once once prepared.
  if (prepared_ && framesShown_ == 0) ShowNext(syncWithWorker_);
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  prepared_ = false;
  worker_.reset();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Fail(const std::string& error) {
  Log::Error("VideoPlayer: " + url + ": " + error);
  Stop();
  if (errorReceived) errorReceived(*this, error);
}

bool VideoPlayer::ShowNext(bool wait) {
  if (!worker_->Take(targetTexture->MutablePixels(), wait)) return false;
  targetTexture->Touch();
  ++framesShown_;
  untilNext_ += frameSeconds_;
  return true;
}

void VideoPlayer::Update() {
  if (!worker_) return;
  if (!prepared_) {
    const VideoWorker::State state = worker_->Poll(syncWithWorker_);
    if (state == VideoWorker::State::Failed) return Fail(worker_->Error());
    if (state == VideoWorker::State::Opening) return;
    frameSeconds_ = worker_->FrameSeconds();
    prepared_ = true;
    untilNext_ = 0;
    if (prepareCompleted) prepareCompleted(*this);
    if (!worker_) return;  // the handler stopped it
    if (playing_ && framesShown_ == 0) ShowNext(syncWithWorker_);
    return;
  }
  if (!playing_) return;
  untilNext_ -= Engine::Current().GetTime().unscaledDeltaTime;
  // At most one picture a frame: a late window skips ahead in time, not in work. A picture
  // due within a microsecond is due now: frame times do not add up exactly in binary.
  constexpr double Slack = 1e-6;
  if (untilNext_ <= Slack && !ShowNext(syncWithWorker_)) {
    if (syncWithWorker_ || worker_->Poll(false) == VideoWorker::State::Failed) return Fail(worker_->Error());
    untilNext_ = 0;  // late: show the picture as soon as it is there
  }
  if (untilNext_ < -frameSeconds_) untilNext_ = 0;
}

}  // namespace platform
