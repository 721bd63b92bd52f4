#include <gtest/gtest.h>

#include "app/window_frame.h"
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

}  // namespace
