// The sprites of a screen are decoded when the screen loads, is shown or is read ahead, not
// on their first draw: a hidden part shown later, or a screen read ahead and opened in the
// middle of a battle, reads no sprite file in the window.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "drawn_game_fixture.h"
#include "ui/screen_sprites.h"

namespace {

class ScreenSpriteReads : public render_test::DrawnGameFixture<> {
 protected:
  // Frames, each drawn as the window draws it.
  void PlayDrawn(int frames) {
    for (int i = 0; i < frames; ++i) {
      ASSERT_TRUE(Play("step 1"));
      DrawFrame();
    }
  }
  std::size_t Reads() const { return renderer->Sprites().FileReads(); }
};

// A returning player's battle drawn frame by frame as the window draws it: the run, the
// fatal attack with the death overlay, the result screen read with the battle, the revive
// video, the pause panel. Every sprite these show was decoded before the run began.
TEST_F(ScreenSpriteReads, NoFrameOfARunReadsASpriteFileFromItsStartToThePausePanel) {
  ASSERT_TRUE(Play("setpref NewUserGuide_0 int 1\nsetpref NewUserGuide_3 int 1\nsetpref isNewUserShoot int 1\n"
                   "setpref isNewUserMove int 1\nsetpref CurLevel int 6\nstart"));
  PlayDrawn(60);
  ASSERT_TRUE(Play("click StartBtn"));
  PlayDrawn(180);
  ASSERT_TRUE(Play("expect gameState == Battle\nclick StartBtn"));
  PlayDrawn(1);
  const std::size_t atStart = Reads();
  // The first enemy meets the player 3.6 s into the run; the loss shows 2 s later.
  PlayDrawn(222);
  ASSERT_TRUE(Play("expect battle.hud.dead == true"));
  PlayDrawn(120);
  ASSERT_TRUE(Play("expect screens.0 == BattleEndUI\nclick VideoContinueBtn\nad reward"));
  PlayDrawn(60);
  ASSERT_TRUE(Play("expect battle.isStart == true\nclick btnSuspend"));
  PlayDrawn(10);
  ASSERT_TRUE(Play("expect battle.hud.paused == true"));
  EXPECT_EQ(Reads(), atStart);
}

TEST(ScreenSprites, EachPathIsTakenOnceInTheOrderItWasFirstAnnounced) {
  ui::ScreenSprites sprites;
  for (const char* path : {"UI/a", "UI/b", "UI/a", "", "UI/c"}) sprites.Announce(path);
  EXPECT_EQ(sprites.Take(), (std::vector<std::string>{"UI/a", "UI/b", "UI/c"}));
  sprites.Announce("UI/b");
  sprites.Announce("UI/d");
  EXPECT_EQ(sprites.Take(), (std::vector<std::string>{"UI/d"})) << "a path taken before is not announced again";
  EXPECT_TRUE(sprites.Take().empty());
}

}  // namespace
