// The result screen in a launched battle: what a win and a loss show, what each button pays,
// the free revive of the steering levels and the revive bought with a video.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/battle_end_ui.h"
#include "battle/battle_ui.h"
#include "battle_fixture.h"
#include "core/data_manager.h"
#include "core/item_type.h"
#include "economy/level_data_module.h"
#include "platform/node.h"
#include "platform/publisher_sdk.h"
#include "platform/simulated_ad_network.h"
#include "platform/ui/text.h"
#include "ui/ui_manager.h"

namespace battle_test {
namespace {

// Drives the battle result screen inside a launched game and checks what it shows and pays. Most
// tests enter a shipped level, note the balances, open the screen through Show and then call its
// click handlers directly. The outcome is read from the balances, the visible nodes and the
// counter that the close action raises. The video buttons work in two stages: the click starts a
// video, and WatchVideo finishes it in the simulated ad network and steps the game. Balances must
// therefore be read before the click and compared after the video.
class BattleEnd : public BattleTest {
 protected:
  void EnterLevel(int level) {
    EnterShippedLevel(level);
    ASSERT_EQ(Player().LevelStart(), level);
  }
  battle::BattleEndUI* Screen() { return ui::UIManager::Instance().GetUI<battle::BattleEndUI>(); }
  // The null test comes first, so asking before the screen exists gives false. Shown and Text have
  // no such test and need a screen that has been created.
  bool Open() { return Screen() && Screen()->GetNode().ActiveInHierarchy(); }
  // Opens the screen as the game does after a battle, with a close action that counts.
  void Show(int result, double gold, double diamonds) {
    // The action captures the fixture, so it must not run after the fixture is gone. TearDown
    // resets the engine and the game while the fixture still exists.
    economy::GameManager::Instance().Screens().ShowBattleEnd(result, gold, diamonds, [this] { ++closed; });
  }
  bool Shown(const char* name) {
    platform::Node* node = Screen()->GetNode().FindInDescendants(name);
    return node && node->ActiveInHierarchy();
  }
  // The text of the node `path` names, each word below the one before ("RewardItem/numT").
  std::string Text(const std::string& path) {
    platform::Node* node = &Screen()->GetNode();
    // Walks the path one word at a time. For "RewardItem/numT" the first slash is at 10, so the
    // first word is 0 to 10 and start becomes 11. The next search finds no slash and is cut to the
    // size, 15, which gives "numT". Start is then 16 and the loop ends. A word that is not found
    // ends it early with a null node.
    for (std::size_t start = 0; node && start <= path.size();) {
      const std::size_t end = std::min(path.find('/', start), path.size());
      node = node->FindInDescendants(path.substr(start, end - start));
      start = end + 1;
    }
    // A non-fatal check, because the fatal ones cannot be used in a function that returns a value.
    // A missing node is reported and reads as empty text.
    EXPECT_NE(node, nullptr) << path;
    // Searching the children too lets a path name a button, such as RewardBtn, whose label sits on
    // a node below it.
    auto* text = node ? node->GetComponentInChildren<platform::widgets::Text>() : nullptr;
    return text ? text->text : "";
  }
  double Gold() { return economy::GameManager::Instance().GetItemNum(core::ItemType::gold, 0); }
  double Diamonds() { return economy::GameManager::Instance().GetItemNum(core::ItemType::diamon, 0); }
  platform::SimulatedAdNetwork& Ads() { return engine->Service<platform::SimulatedAdNetwork>(); }
  void WatchVideo() {
    ASSERT_TRUE(Ads().Finish()) << "no video is showing";
    Step(2);
  }

  // GoogleTest builds a new fixture for each test, so the count starts at zero and covers every
  // Show within one test.
  int closed = 0;
};

TEST_F(BattleEnd, AWinShowsTheRewardAndCollectingPaysItOnceAndCloses) {
  EnterLevel(1);
  const double gold = Gold(), diamonds = Diamonds();
  Show(1, 200, 2);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Shown("titleWin"));
  EXPECT_FALSE(Shown("titleLose"));
  EXPECT_TRUE(Shown("VideoBtn"));
  EXPECT_FALSE(Shown("VideoContinueBtn"));
  EXPECT_EQ(Text("RewardItem/numT"), "X200");
  EXPECT_EQ(Text("RewardItem2/numT"), "X2");
  // The multiplier is drawn at random, so only its range can be fixed here. The label is then
  // compared with the value actually drawn.
  EXPECT_GE(Screen()->AdP(), 2);
  EXPECT_LE(Screen()->AdP(), 7);
  EXPECT_EQ(Text("ADNumT"), "X" + std::to_string(Screen()->AdP()));
  EXPECT_EQ(Text("RewardBtn"), "COLLECT");

  Screen()->OnClickRewardBtn();
  EXPECT_DOUBLE_EQ(Gold(), gold + 200);
  EXPECT_DOUBLE_EQ(Diamonds(), diamonds + 2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(closed, 1);
  // The handler is called on the hidden screen, as a late second tap would do. Neither the balance
  // nor the close count may move.
  Screen()->OnClickRewardBtn();
  EXPECT_DOUBLE_EQ(Gold(), gold + 200) << "a closed screen pays nothing more";
  EXPECT_EQ(closed, 1) << "the close action runs once";
}

TEST_F(BattleEnd, TheVideoPaysTheGoldTimesTheMultiplierAndTheSameDiamonds) {
  EnterLevel(1);
  const double gold = Gold(), diamonds = Diamonds();
  Show(1, 200, 2);
  // Read before the click, so that the expected sum uses the multiplier of this opening. A draw of
  // 3 would pay 600 gold and still 2 diamonds.
  const int adP = Screen()->AdP();
  Screen()->OnClickVideoBtn();
  EXPECT_TRUE(Open()) << "the screen waits for the video";
  EXPECT_DOUBLE_EQ(Gold(), gold);
  WatchVideo();
  EXPECT_DOUBLE_EQ(Gold(), gold + 200 * adP);
  EXPECT_DOUBLE_EQ(Diamonds(), diamonds + 2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(closed, 1);
}

TEST_F(BattleEnd, AVideoWatchedAfterTheScreenWasLeftPaysNothing) {
  EnterLevel(1);
  const double gold = Gold();
  Show(1, 200, 2);
  Screen()->OnClickVideoBtn();
  Screen()->OnClickRewardBtn();  // collected while the video still plays
  // Confirms that collecting has already paid the 200. Only then does the same balance after the
  // video prove that the video added nothing.
  ASSERT_DOUBLE_EQ(Gold(), gold + 200);
  WatchVideo();
  EXPECT_DOUBLE_EQ(Gold(), gold + 200) << "one payment per result";
  EXPECT_EQ(closed, 1);
}

TEST_F(BattleEnd, EachOpeningDrawsItsMultiplierFromTwoToSeven) {
  EnterLevel(1);
  std::set<int> seen;
  // If the six values are equally likely, the chance that sixty openings miss a given one is
  // (5/6)^60, about 1 in 56,000.
  for (int i = 0; i < 60; ++i) {
    Show(1, 100, 1);
    seen.insert(Screen()->AdP());
    EXPECT_EQ(Text("ADNumT"), "X" + std::to_string(Screen()->AdP()));
    // Closing makes the next Show a fresh opening with its own draw.
    Screen()->Close();
  }
  // Comparing whole sets fails both when a value never came up and when one outside two to seven
  // did.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(BattleEnd, ALossOnLevelSixOffersTheReviveAndLeavingPaysNothing) {
  EnterLevel(6);
  const double gold = Gold(), diamonds = Diamonds();
  Show(0, 150, 2);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Shown("titleLose"));
  EXPECT_FALSE(Shown("titleWin"));
  EXPECT_TRUE(Shown("VideoContinueBtn"));
  EXPECT_FALSE(Shown("VideoBtn"));
  // The loss is given 150 gold and 2 diamonds as well, yet neither reward may show.
  EXPECT_FALSE(Shown("RewardItem"));
  EXPECT_FALSE(Shown("RewardItem2"));
  EXPECT_TRUE(Shown("RewardBtn"));
  EXPECT_EQ(Text("RewardBtn"), "LEAVE");
  // This is the handler that pays after a win. After a loss it must only close the screen and run
  // the close action.
  Screen()->OnClickRewardBtn();
  EXPECT_DOUBLE_EQ(Gold(), gold);
  EXPECT_DOUBLE_EQ(Diamonds(), diamonds);
  EXPECT_FALSE(Open());
  EXPECT_EQ(closed, 1);
}

TEST_F(BattleEnd, AReviveVideoClosesWithoutTheCloseActionAndTheBattleGoesOn) {
  EnterLevel(6);
  // Health far below zero makes the later comparison with maxHp prove that the revive restored it.
  Player().hp = -99;
  Show(0, 150, 2);
  Screen()->OnClickVideoContinueBtn();
  EXPECT_TRUE(Open());
  WatchVideo();
  EXPECT_FALSE(Open());
  EXPECT_EQ(closed, 0) << "no way back to the board";
  EXPECT_EQ(Player().hp, Player().maxHp);
  EXPECT_TRUE(Player().isResuscitate);
  EXPECT_EQ(economy::GameManager::Instance().gState, core::GameState::Battle);
}

TEST_F(BattleEnd, ALossOnAnEarlyLevelRevivesAtOnceWithItsSteeringHintArmed) {
  EnterLevel(1);
  economy::GameManager& game = economy::GameManager::Instance();
  // The hint must be off beforehand, or finding it on after the loss would not show that the
  // revive armed it again.
  ASSERT_FALSE(game.IsMoveGuideLevel(1)) << "the fixture's player has done the hint";
  Player().hp = -99;
  Show(0, 150, 2);
  EXPECT_FALSE(Open()) << "the player never sees the screen";
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(Player().hp, Player().maxHp);
  EXPECT_TRUE(game.IsMoveGuideLevel(1)) << "the hint is due again";
  EXPECT_TRUE(ui::UIManager::Instance().GetUI<battle::BattleUI>()->Shown().moveHint) << "and shows";
  EXPECT_FALSE(Player().IsStart()) << "the run waits for a drag";
}

TEST_F(BattleEnd, TwoDeathsOnLevelEightEachRevivedByVideoKeepTheBattleAndReportTwoFailures) {
  EnterLevel(8);
  Player().StartRun();
  // Counts the failure reports for level 8 among the last 200 recorded SDK calls. The count is
  // cumulative, so it must equal the number of deaths so far.
  auto failures = [this] {
    int count = 0;
    for (const auto& call : engine->Service<platform::PublisherSdk>().LastCalls(200))
      if (call["call"] == "logQuestFailed" && call["args"][0]["value"] == 8) ++count;
    return count;
  };
  for (int death = 1; death <= 2; ++death) {
    SCOPED_TRACE(death);
    Step(30);
    Player().ByAtked(nullptr, 100, 0);  // a frontal attack
    EXPECT_FALSE(Open()) << "the loss waits two seconds";
    // At sixty steps a second this is 123 steps, three more than the two-second wait.
    StepSeconds(2.05);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Screen()->Result(), 0);
    EXPECT_EQ(failures(), death);
    Screen()->OnClickVideoContinueBtn();
    WatchVideo();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Player().hp, Player().maxHp);
    EXPECT_TRUE(Player().IsStart()) << "past the steering levels the run goes on at once";
    EXPECT_EQ(economy::GameManager::Instance().gState, core::GameState::Battle);
  }
  EXPECT_EQ(closed, 0);
  // Two failures and two revives must leave the stored level where it was.
  EXPECT_EQ(core::DataManager::Instance().GetDataModule<economy::LevelDataModule>().GetNowLevel(), 8);
}

}  // namespace
}  // namespace battle_test
