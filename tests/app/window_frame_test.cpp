#include <gtest/gtest.h>

#include "app/render/ad_overlay.h"
#include "app/window_frame.h"
#include "platform/simulated_ad_network.h"
#include "platform/ui/image.h"
#include "render_fixture.h"
#include "support/sample_board.h"

namespace {

using platform::Node;

// The window presents only frames in which a pixel changed: an unchanged screen is not
// presented again, however long it stays.
class WindowFrames : public render_test::RenderFixture {
 protected:
  WindowFrames() : RenderFixture(540, 960) {}

  // Presents over `seconds` of 60 Hz frames.
  long PresentsOver(double seconds) {
    const long before = frame.Presented();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame.Run(*engine, 1.0 / 60);
    return frame.Presented() - before;
  }

  app::WindowFrame frame{picture.Renderer(), *renderer};
};

TEST_F(WindowFrames, AStillScreenIsPresentedOnceAndThenNotAgain) {
  testing_support::BuildSampleBoard(*engine, {1, 4, 7, 10, 0, 16, 22, 31, 40, 52, 61, 0});
  EXPECT_EQ(PresentsOver(3), 1) << "the first frame shows the board; the rest change nothing";
  EXPECT_EQ(PresentsOver(3), 0);
}

TEST_F(WindowFrames, EachChangePresentsAgainAndSoDoesALostPicture) {
  Node* board = testing_support::BuildSampleBoard(*engine, {1, 4, 7, 10, 0, 16, 22, 31, 40, 52, 61, 0});
  PresentsOver(1);
  auto* gun = board->Find("Board/Cell1/Gun")->GetComponent<platform::widgets::Image>();
  gun->sprite = "Texture/GunIcon/gun2";
  EXPECT_EQ(PresentsOver(2), 1) << "one change, one present";
  gun->color = {1, 1, 1, 0.5f};
  EXPECT_TRUE(frame.Run(*engine, 1.0 / 60));
  renderer->ForgetKeptFrame();  // as after the window was uncovered
  EXPECT_TRUE(frame.Run(*engine, 1.0 / 60));
  EXPECT_EQ(PresentsOver(2), 0);
}

// An ad over the game counts down: it is presented every frame while it shows, and once
// closed the still game below presents nothing again.
TEST_F(WindowFrames, AShowingAdPresentsEveryFrameUntilItCloses) {
  testing_support::BuildSampleBoard(*engine, {1, 4, 7, 10, 0, 16, 22, 31, 40, 52, 61, 0});
  app::render::AdOverlay ads(picture.Renderer(), renderer->Texts());
  app::WindowFrame withAds(picture.Renderer(), *renderer, &ads);
  auto& network = engine->Service<platform::SimulatedAdNetwork>();
  network.Init("test");
  network.SetFill(true);
  auto presentsOver = [&](int frames) {
    const long before = withAds.Presented();
    for (int i = 0; i < frames; ++i) withAds.Run(*engine, 1.0 / 60);
    return withAds.Presented() - before;
  };
  presentsOver(60);
  EXPECT_EQ(presentsOver(60), 0);
  network.ShowRewardedVideo();
  ASSERT_NE(network.NowShowing(), platform::SimulatedAdNetwork::Showing::None);
  EXPECT_EQ(presentsOver(60), 60);
  network.Close();
  EXPECT_EQ(presentsOver(60), 1) << "the game is drawn whole once, without the ad";
}

}  // namespace
