// Videos made here with libavcodec, decoded into a card's texture: the pictures' colours in
// order and again after the last, unreadable files, and the player's prepare, play and stop
// on the frame loop.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/node.h"
#include "platform/video/video_decoder.h"
#include "platform/video/video_player.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "support/test_video.h"

namespace {

using platform::RenderTexture;
using platform::VideoDecoder;
using testing_support::Rgb8;

// At 10 pictures a second one lasts 0.1 s, or six frames of a 60 Hz loop; the player test's step
// counts depend on this.
constexpr int Fps = 10;
// A lossy stream, RGB565 and a 4:2:0 chroma plane: a plain colour comes back within this.
constexpr int Tolerance = 24;

// Samples the middle of the left half, at x 64 and y 128 in a 256 x 256 texture. That keeps clear
// of the seam between the two colours, where scaling and shared chroma blend them. Right does the
// same at x 192.
Rgb8 Left(const RenderTexture& t) {
  auto c = t.At(t.Width() / 4, t.Height() / 2);
  return {c.r, c.g, c.b};
}
Rgb8 Right(const RenderTexture& t) {
  auto c = t.At(3 * t.Width() / 4, t.Height() / 2);
  return {c.r, c.g, c.b};
}

::testing::AssertionResult Shows(const RenderTexture& t, const testing_support::TestPicture& p) {
  // Both halves must match, so a picture that is mirrored or filled with one colour fails too. The
  // failure text carries the sampled colours, which a plain bool could not.
  const Rgb8 l = Left(t), r = Right(t);
  if (testing_support::Near(l, p.left, Tolerance) && testing_support::Near(r, p.right, Tolerance))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "left " << l.r << "," << l.g << "," << l.b << " right " << r.r << "," << r.g
                                       << "," << r.b;
}

class Video : public testing_support::EngineFixture {
 protected:
  // The size is part of the file name, so videos of different sizes do not overwrite each other in
  // one test. A failed write is recorded without ending the test, and the path is returned all the
  // same.
  std::filesystem::path Make(int width, int height, int count) {
    const auto path = dir.Path() / ("promo_" + std::to_string(width) + "x" + std::to_string(height) + ".mp4");
    std::string error;
    EXPECT_TRUE(testing_support::WriteTestVideo(path, width, height, Fps, testing_support::ColourCycle(count), error))
        << error;
    return path;
  }
};

// Scaled down, scaled up and at the texture's own size, the halves keep their colours, in
// order, and the fourth picture of three is the first again.
TEST_F(Video, DecodesEachPictureIntoTheTextureInOrderAndStartsAgainAfterTheLast) {
  for (auto [w, h] : {std::pair{320, 240}, std::pair{128, 96}, std::pair{256, 256}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::string error;
    // The size given to Open is that of the pictures DecodeNext writes, so it has to match the
    // texture below.
    auto decoder = VideoDecoder::Open(Make(w, h, 3), 256, 256, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->SourceWidth(), w);
    EXPECT_DOUBLE_EQ(decoder->FrameSeconds(), 1.0 / Fps);
    RenderTexture texture(256, 256);
    // Seven pictures from a file of three pass its end twice, after the third and after the sixth.
    // The comparison relies on ColourCycle itself repeating every three pictures.
    const auto expected = testing_support::ColourCycle(7);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(decoder->DecodeNext(texture.MutablePixels(), error)) << error;
      EXPECT_TRUE(Shows(texture, expected[i])) << "picture " << i;
    }
  }
}

struct BadFile {
  std::string name;
  std::string bytes;  // empty: no file at all
  std::string reason;
};

class UnreadableVideo : public Video, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableVideo, DoesNotOpenAndSaysWhy) {
  const auto path = dir.Path() / "video.mp4";
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before Open
  // reads them.
  if (!GetParam().bytes.empty()) std::ofstream(path, std::ios::binary) << GetParam().bytes;
  std::string error;
  EXPECT_FALSE(VideoDecoder::Open(path, 256, 256, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The explicit length of 12 matters: the header starts with zero bytes, and without it the string
// would come out empty, which here means no file. The literal is split because the f of "ftyp"
// would otherwise be read as another digit of the hex escape. This case only asks that the error
// name the file.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableVideo,
                         ::testing::Values(BadFile{"missing", "", "cannot read"},
                                           BadFile{"text", std::string(4000, 'x'), "is not a video"},
                                           BadFile{"truncated header", std::string("\0\0\0\x20" "ftypisom", 12),
                                                   "video.mp4"}),
                         testing_support::CaseName{});

// Prepare only starts the work; the callback comes during the next Step. As it calls Play there,
// the first picture shows within that same frame.
TEST_F(Video, PlayerPreparesThenShowsAPictureEachFrameTimeOfRealTime) {
  const auto file = Make(160, 120, 3);
  auto* player = platform::Node::Create("Card")->AddComponent<platform::VideoPlayer>();
  player->targetTexture = std::make_shared<RenderTexture>(256, 256);
  int prepared = 0;
  player->prepareCompleted = [&](platform::VideoPlayer& p) {
    ++prepared;
    p.Play();
  };
  player->url = file.string();
  player->Prepare();
  EXPECT_TRUE(player->IsPreparing());
  Step();
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->FramesShown(), 1);
  const auto cycle = testing_support::ColourCycle(3);
  EXPECT_TRUE(Shows(*player->targetTexture, cycle[0]));
  // 10 pictures a second against 60 frames: a new one every sixth frame, paused game or not.
  engine->GetTime().timeScale = 0;
  // With timeScale at 0 the player must count real time: 6 / 60 s is one picture's time. Twelve
  // more frames bring two more pictures, and the fourth is the file's first again.
  Step(6);
  EXPECT_EQ(player->FramesShown(), 2);
  EXPECT_TRUE(Shows(*player->targetTexture, cycle[1]));
  Step(12);
  EXPECT_EQ(player->FramesShown(), 4);
  EXPECT_TRUE(Shows(*player->targetTexture, cycle[0]));
  // The version tells whether the texture was written to. Twelve frames would have brought two new
  // pictures, so an equal number proves that Stop ended the updates.
  const std::uint64_t version = player->targetTexture->Version();
  player->Stop();
  Step(12);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->targetTexture->Version(), version);
}

// Play is called without Prepare, so it has to start preparing by itself. The failure must reach
// both errorReceived and the log and leave the player neither preparing nor playing.
TEST_F(Video, PlayerReportsAFileThatIsNoVideoAndStopsPreparing) {
  const auto path = dir.Path() / "broken.mp4";
  std::ofstream(path) << "not a video";
  auto* player = platform::Node::Create("Card")->AddComponent<platform::VideoPlayer>();
  player->targetTexture = std::make_shared<RenderTexture>(256, 256);
  std::string reported;
  player->errorReceived = [&](platform::VideoPlayer&, const std::string& error) { reported = error; };
  // Success must not be announced for this file, so a call here fails the test.
  player->prepareCompleted = [](platform::VideoPlayer&) { ADD_FAILURE() << "prepared a broken file"; };
  player->url = path.string();
  player->Play();
  Step(2);
  EXPECT_NE(reported.find("is not a video"), std::string::npos) << reported;
  EXPECT_FALSE(player->IsPreparing());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "broken.mp4"));
}

}  // namespace
