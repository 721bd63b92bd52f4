/*
 * Presses the back button in the whole running game and checks the outcome: a popup closed, the
 * quit question asked, or nothing done in a battle. Each press goes through PressBack with a
 * callback that counts quits, then one frame runs before the open screens are read. Saved values
 * have to be set before the launch, because they decide whether the board or the guided battle
 * comes up.
 */
#include "screens/back_button.h"

#include <gtest/gtest.h>

#include "screens/main_ui_fixture.h"  // tests/screens
#include "ui/new_user_ui.h"

namespace screens_test {
namespace {

using screens::BackOutcome;

class BackButton : public MainUiTest {
 protected:
  BackOutcome Back() {
    BackOutcome outcome = screens::PressBack(ui::UIManager::Instance(), [this] { ++quits; });
    Step();
    return outcome;
  }
  std::string Top() { return OpenScreens().empty() ? "" : OpenScreens().front(); }
  int quits = 0;
};

TEST_F(BackButton, ClosesThePopupOnTopThenOnTheBoardAsksWhetherToQuit) {
  Returning();
  Launch();
  Click("ShopBtn");
  ASSERT_EQ(Top(), "ShopUI");
  EXPECT_EQ(Back(), BackOutcome::ClosedPopup);
  EXPECT_EQ(Top(), "MainUI");

  EXPECT_EQ(Back(), BackOutcome::AskedToQuit);
  EXPECT_EQ(Top(), "QuitUI");
  EXPECT_EQ(Back(), BackOutcome::ClosedPopup) << "back again plays on";
  EXPECT_EQ(Top(), "MainUI");

  Back();
  Click("StayBtn");
  EXPECT_EQ(Top(), "MainUI");
  Back();
  Click("QuitBtn");
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Top(), "MainUI");
}

TEST_F(BackButton, OnTheNewGunPopupClosesItAndWithItTheGuidesLastStep) {
  // Marks steps 0 to 2 as done, which leaves step 3 as the current one once the merge reveals a
  // new gun.
  for (int step = 0; step <= 2; ++step) SetInt(ui::NewUserUI::StepKey(step), 1);
  Board({1, 1});
  Launch();
  Drag(Cell(1), Cell(2));
  Wait(0.7);  // the reveal, then the guide frames the back button
  ASSERT_EQ(Top(), "NewUserUI");
  EXPECT_EQ(ui::NewUserUI::curGuideIndex(), 3);
  EXPECT_EQ(Back(), BackOutcome::ClosedPopup) << "the guide's overlay is looked through";
  EXPECT_EQ(Top(), "MainUI");
  EXPECT_TRUE(ui::NewUserUI::isCompleteGuide());
  EXPECT_EQ(quits, 0);
}

TEST_F(BackButton, DoesNothingInABattle) {
  host->Launch();  // a new player's first launch is the guided battle
  Step(120);
  ASSERT_EQ(Top(), "BattleUI");
  EXPECT_EQ(Back(), BackOutcome::Ignored);
  EXPECT_EQ(Top(), "BattleUI");
}

}  // namespace
}  // namespace screens_test
