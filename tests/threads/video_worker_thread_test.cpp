// The video worker decoding on its own thread while the main loop takes its pictures: in
// order, never torn, stopped at any moment, and a window's player that never waits for it.
// Built under ThreadSanitizer by the tsan preset.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/game_session.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/video/render_texture.h"
#include "platform/video/video_player.h"
#include "platform/video/video_worker.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"
#include "support/test_video.h"

namespace {

using platform::RenderTexture;
using platform::VideoWorker;

class VideoWorkerThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    video = dir.Path() / "promo.mp4";
    std::string error;
    ASSERT_TRUE(testing_support::WriteTestVideo(video, 128, 96, 10, testing_support::ColourCycle(6), error)) << error;
  }
  static bool Shows(const RenderTexture& t, const testing_support::TestPicture& p) {
    auto l = t.At(t.Width() / 4, t.Height() / 2), r = t.At(3 * t.Width() / 4, t.Height() / 2);
    return testing_support::Near({l.r, l.g, l.b}, p.left, 24) && testing_support::Near({r.r, r.g, r.b}, p.right, 24);
  }
  testing_support::TempDir dir;
  std::filesystem::path video;
};

TEST_F(VideoWorkerThreads, TheMainLoopTakesEveryPictureInOrderWhileTheWorkerDecodesAhead) {
  VideoWorker worker(video, 256, 256);
  ASSERT_EQ(worker.Poll(true), VideoWorker::State::Running);
  RenderTexture texture(256, 256);
  const auto cycle = testing_support::ColourCycle(3);
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(worker.Take(texture.MutablePixels(), true)) << worker.Error();
    EXPECT_TRUE(Shows(texture, cycle[i % 3])) << "picture " << i;
  }
}

TEST_F(VideoWorkerThreads, StoppingAtAnyMomentJoinsTheWorker) {
  RenderTexture texture(256, 256);
  for (int i = 0; i < 12; ++i) {
    VideoWorker worker(video, 256, 256);
    if (i % 3 == 1) worker.Poll(true);
    if (i % 3 == 2) worker.Take(texture.MutablePixels(), true);
  }  // each destructor stops and joins, whether opening, decoding or waiting for room
}

TEST_F(VideoWorkerThreads, AWindowsPlayerNeverWaitsAndStillShowsThePictures) {
  core::GameSession::Reset();
  platform::EngineOptions options;
  options.dataDir = dir.Path();
  options.headless = false;  // the window's rule: frames never wait for the worker
  options.clock = std::make_unique<platform::SimulatedClock>(testing_support::FixedStartTicks);
  platform::Engine engine(std::move(options));
  auto* player = platform::Node::Create("Card")->AddComponent<platform::VideoPlayer>();
  player->targetTexture = std::make_shared<RenderTexture>(256, 256);
  player->url = video.string();
  player->Play();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (player->FramesShown() < 8 && std::chrono::steady_clock::now() < until) {
    engine.Frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(player->FramesShown(), 8);
  EXPECT_TRUE(player->IsPlaying());
  player->Stop();
  core::GameSession::Reset();
}

}  // namespace
