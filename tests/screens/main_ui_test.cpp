/*
 * Plays the board screen as a player would and checks the grid levels, the gold, the saved prefs
 * and the stack of open screens. A test first writes the saved state it needs (Returning, Board,
 * SetInt), then calls Launch, then acts through Click, Drag and Wait; values saved after Launch
 * would come too late for the opening screen. Grid() holds the levels, while Main()->Cell(n) is
 * the picture of cell n, and several tests compare the two because they may differ during an
 * animation. Plain Launch already spends one second on the board, so timed tests subtract it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/custom_tools.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "economy/shop_data_module.h"
#include "platform/motion/ui_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/element_item.h"
#include "screens/main_ui_fixture.h"  // tests/screens
#include "screens/merge_new_max_gun_ui.h"
#include "support/case_name.h"

namespace screens_test {
namespace {

using Row = std::vector<int>;

// A board of 12 cells from its first few.
Row Padded(Row cells) {
  // Cells left out become 0, an empty cell: {4} stands for a 4 followed by eleven zeros. The row
  // is taken by value, so the caller's copy keeps its length.
  cells.resize(12, 0);
  return cells;
}

// A null widget gives a marker text, so a wrong name shows up as a failed comparison instead of a
// crash.
std::string TextOf(platform::widgets::Text* t) { return t ? t->text : "<missing>"; }

// The gun table's level 1: 100 gold, costScale 1.1, 4 gold a second.
TEST_F(MainUiTest, BuyingTwoGunsAndDraggingOneOntoTheOtherMakesTheFirstLevelTwo) {
  SetInt("NewUserGuide_0", 1);  // the guided battle is over; step 1 of the board guide is due
  Launch();
  EXPECT_EQ(TextOf(Widget<platform::widgets::Text>("CloneGoldT")), "100");
  EXPECT_EQ(TextOf(Widget<platform::widgets::Text>("CloneLvl")), "LV.1");
  // Stays 0 unless the event arrives, so the later check for 2 proves both that it was raised and
  // what level it carried.
  int maxLevelRaised = 0;
  struct Spy {
    int* seen;
    void On(const core::EventData& d) { *seen = d.As<int>(); }
  } spy{&maxLevelRaised};
  // The subscription points at a local object, so it has to be removed with the same object and
  // method before the test returns.
  core::EventManager::Add(core::EventNames::OnMergeMaxLevel, core::EVENT(&spy, &Spy::On));

  Click("CloneBtn");
  // A purchase takes the price shown before the tap: 1000 - 100 = 900, and then 900 - 110 = 790.
  EXPECT_EQ(Gold(), 900);
  EXPECT_EQ(TextOf(Widget<platform::widgets::Text>("CloneGoldT")), "110");  // the price rises with each purchase
  EXPECT_EQ(host->GetPrefs().GetInt("NewUserGuide_1"), 1);
  Click("CloneBtn");
  EXPECT_EQ(Gold(), 790);  // the price is the 110 shown, not 100 x 1.1f
  EXPECT_EQ(TextOf(Widget<platform::widgets::Text>("CloneGoldT")), "220");
  EXPECT_EQ(Levels(), (Row{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Two level-1 guns at 4 gold a second each.
  EXPECT_EQ(TextOf(Widget<platform::widgets::Text>("GoldSpeedT")), "+8/s");

  // The merged gun stays in the cell it was dropped on and the cell it came from empties, which is
  // why the row becomes 0, 2 and not 2, 0.
  Drag(Cell(1), Cell(2));
  EXPECT_EQ(Levels(), (Row{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(maxLevelRaised, 2);
  EXPECT_EQ(Grid().maxMergeLevel(), 2);
  EXPECT_EQ(Grid().curUseGunLevel(), 2);
  // Fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(OpenScreens().empty());
  EXPECT_EQ(OpenScreens().front(), "MergeNewMaxGunUI");
  EXPECT_TRUE(Main()->IsDuringShowMergeMaxGun());
  // The board behind the popup already shows the result: the source cell's picture is off and the
  // target's carries the new level.
  EXPECT_FALSE(Main()->Cell(1)->icon->Enabled());
  EXPECT_TRUE(Main()->Cell(2)->icon->Enabled());
  EXPECT_EQ(TextOf(Main()->Cell(2)->lvlNum), "2");
  // Closing the popup closes the guide step it showed and lets auto-merge look again.
  Wait(0.7);  // the reveal
  Click("BackBtn");
  EXPECT_FALSE(Main()->IsDuringShowMergeMaxGun());
  core::EventManager::Remove(core::EventNames::OnMergeMaxLevel, core::EVENT(&spy, &Spy::On));
}

// One drag on a prepared board. Both rows may list just the first cells: unlisted cells are not
// written to the prefs before launch, and the expected row is padded with zeros.
struct DragCase {
  const char* name;
  Row before;
  int from;
  const char* to;  // a cell, "DeleteBtn", or "" for a point over no cell
  Row after;
  double goldGained;
};

class DragOutcome : public MainUiTest, public testing::WithParamInterface<DragCase> {};

// The gold is compared as a difference, so the starting balance plays no part in the result.
TEST_P(DragOutcome, ReleaseDecidesWhatHappens) {
  const DragCase& c = GetParam();
  Returning();
  int i = 1;
  // Cell keys count from 1, so {3, 5} is saved as ElementGrid_1 = 3 and ElementGrid_2 = 5.
  for (int lvl : c.before) SetInt("ElementGrid_" + std::to_string(i++), lvl);
  Launch();
  const double gold = Gold();
  const std::string to = c.to;
  if (to.empty()) {
    // The centre of this widget serves as a release point that lies over no cell and not over the
    // bin.
    DragTo(Cell(c.from), Centre("GameLevel"));
  } else {
    Drag(Cell(c.from), to);
  }
  EXPECT_EQ(Levels(), Padded(c.after)) << c.name;
  EXPECT_EQ(Gold() - gold, c.goldGained) << c.name;
  // However the drag ends, the drag state must be cleared: the touch flag, the dragged item, the
  // floating icon and the tint of the source cell.
  EXPECT_FALSE(Main()->isTouchStart);
  EXPECT_EQ(Main()->curDragItem, nullptr);
  EXPECT_FALSE(Widget<platform::widgets::Image>("DragIcon")->Enabled());
  EXPECT_EQ(Main()->Cell(c.from)->icon->color.r, 1.0f) << "the dragged gun is tinted back";
}

// In the merge case the gun in cell 4 lands on the equal one in cell 1, so 3 and 3 become a 4 in
// cell 1. The sale pays 462, the level-3 base price, with no purchase made beforehand.
INSTANTIATE_TEST_SUITE_P(
    Board, DragOutcome,
    testing::Values(DragCase{"onto an empty cell: moves", {3}, 1, "Item1 (6)", {0, 0, 0, 0, 0, 3}, 0},
                    DragCase{"onto another level: swaps", {3, 5}, 1, "Item1 (2)", {5, 3}, 0},
                    DragCase{"onto an equal gun: merges", {3, 0, 0, 3}, 4, "Item1 (1)", {4}, 0},
                    DragCase{"onto the delete bin: sells for the base cost", {3, 2}, 1, "DeleteBtn", {0, 2}, 462},
                    DragCase{"onto no cell: returns", {3, 2}, 1, "", {3, 2}, 0},
                    DragCase{"onto itself: returns", {3, 2}, 1, "Item1 (1)", {3, 2}, 0}),
    testing_support::CaseName{});

// The gun table's levels 1 to 4 cost 100, 215, 462 and 994 and earn 4, 9, 19 and 43 a second.
struct BuyCase {
  // Used directly as the test's name, so it may hold letters, digits and underscores but no
  // spaces.
  const char* name;
  int record;  // MergeMaxLevel: the highest buyable level is four below it
  const char* gold;
  int boughtLevel1;  // earlier purchases of level 1
  // Among the levels the gold affords, the offer is the one that earns its price back soonest.
  // With 330 gold, level 2 needs 215 / 9, about 23.9 seconds, and level 1 needs 100 / 4 = 25, so
  // level 2 is shown.
  int shownLevel;
  const char* shownPrice;
  double goldLeft;
  int nextLevel;
};

class BuyButton : public MainUiTest, public testing::WithParamInterface<BuyCase> {};

// Paying raises the gold event, which chooses the offer again with the lower gold.
TEST_P(BuyButton, PlacesTheLevelShownAndPaidForThenOffersTheNext) {
  const BuyCase& c = GetParam();
  Returning();
  // Record 8 makes level 4 the highest buyable and record 6 makes it level 2; record 1 still
  // offers level 1, so the limit does not fall below the first gun.
  SetInt("MergeMaxLevel", c.record);
  SetInt("BuyElementTimes_1", c.boughtLevel1);
  host->GetPrefs().SetString("Item_gold", c.gold);
  Launch();
  // Fatal, because the checks after the tap mean nothing if another level was on offer.
  ASSERT_EQ(TextOf(Widget<platform::widgets::Text>("CloneLvl")), "LV." + std::to_string(c.shownLevel));
  ASSERT_EQ(TextOf(Widget<platform::widgets::Text>("CloneGoldT")), c.shownPrice);
  auto& shop = core::DataManager::Instance().GetDataModule<economy::ShopDataModule>();
  // Read before the tap, since the purchase raises this counter and the price depends on it.
  const int timesBefore = shop.GetBuyElementTimes(c.shownLevel);

  Click("CloneBtn");
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(Levels(), Padded({c.shownLevel}));
  EXPECT_EQ(Gold(), c.goldLeft);
  EXPECT_EQ(shop.GetBuyElementTimes(c.shownLevel), timesBefore + 1);
  // The tap changes the offer while it is still being handled, so a purchase could be booked on
  // the next level by mistake. In the first case level 4 is offered afterwards, and its counter
  // must still be 0.
  for (int lvl = 1; lvl <= 4; ++lvl) {
    if (lvl == c.shownLevel) continue;
    EXPECT_EQ(shop.GetBuyElementTimes(lvl), lvl == 1 ? c.boughtLevel1 : 0) << "level " << lvl << " was not bought";
  }
  EXPECT_EQ(Main()->showCloneLevel, c.nextLevel);
  EXPECT_EQ(TextOf(Widget<platform::widgets::Text>("CloneLvl")), "LV." + std::to_string(c.nextLevel));
  // Asked from the shop after the purchase, so it includes the rise when the same level is offered
  // again, as in the third case.
  EXPECT_EQ(TextOf(Widget<platform::widgets::Text>("CloneGoldT")),
            core::CustomTools::FromatString(shop.GetBuyElementCost(c.nextLevel)));
}

INSTANTIATE_TEST_SUITE_P(Board, BuyButton,
                         testing::Values(
                             // 50 gold left affords nothing, so the offer becomes the highest buyable level.
                             BuyCase{"OnlyTheCheapestAffordableThenNothing", 8, "150", 0, 1, "100", 50, 4},
                             // 215 / 9 pays back faster than 100 / 4; 115 gold left affords only level 1.
                             BuyCase{"TheBetterPaybackThenOnlyTheCheaper", 6, "330", 0, 2, "215", 115, 1},
                             // The price 100 x 1.1f is shown as 110 and exactly 110 gold buys it.
                             BuyCase{"AllTheGoldForThePriceShown", 1, "110", 1, 1, "110", 0, 1}),
                         [](const testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

TEST_F(MainUiTest, TheBuyButtonRefusesWithItsPrompts) {
  Returning();
  SetInt("Item_gold", 0);
  host->GetPrefs().SetString("Item_gold", "");
  Launch();
  // The call sets the balance here and does not subtract: 50 is expected after it, and 100000
  // after the second call, not 100050.
  Game().Cost(core::ItemType::gold, 50, false);
  Step();
  // 50 gold is below the 100 of level 1, so nothing is affordable. The offer stays at level 1 and
  // the button is darkened, yet it still answers a tap with a prompt.
  EXPECT_EQ(Main()->showCloneLevel, 1);
  EXPECT_LT(Widget<platform::widgets::Image>("CloneBtn")->color.r, 1.0f) << "greyed";
  Click("CloneBtn");
  EXPECT_EQ(Prompt(), "you need more money !");
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(Levels(), Row(12, 0));

  // Plenty of gold first, so that the full board is the one reason left to refuse.
  Game().Cost(core::ItemType::gold, 100000, false);
  for (int i = 1; i <= 12; ++i) Grid().SetElementLevelGrid(i, 1);
  Wait(1.5);  // the first prompt has closed itself
  Click("CloneBtn");
  EXPECT_EQ(Prompt(), "no position !");
  EXPECT_EQ(Gold(), 100000);
}

TEST_F(MainUiTest, EachCellPaysItsGunsGoldEveryThreeSecondsAfterAStaggeredFirstWait) {
  Returning();
  Board({1});
  Launch();  // one second on the board already
  // Taken one second after opening, before the first payment, so both checks count from a balance
  // without any income.
  const double gold = Gold();
  // The first cell refreshed on open waits 3 + 0.2 s and pays 3 whole seconds of 4 gold.
  Wait(3.2 - 1.0 + 0.05);
  EXPECT_EQ(Gold() - gold, 12);
  // The extra 0.2 s belongs to the first wait alone; after it the cell pays 3 x 4 = 12 again every
  // 3 seconds, which gives 24 in total.
  Wait(3.0);
  EXPECT_EQ(Gold() - gold, 24);
}

TEST_F(MainUiTest, AGunBoxWaitsForAFreeCellOnAFullBoard) {
  Returning();
  Board({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
  Launch();
  // Three box guns are queued while no cell is empty, so they have to stay in the queue.
  Game().SaveBoxData(3);
  Wait(1.0);
  ASSERT_EQ(Game().gunBox().size(), 3u) << "nothing is placed while the board is full";
  // Selling the gun in cell 12 frees exactly one cell, so one box gun may land and 3 - 1 = 2
  // remain queued.
  Drag(Cell(12), "DeleteBtn");
  Wait(0.25);
  // Checks just that the cell is filled; the level of a box gun is not pinned here.
  EXPECT_NE(Grid().GetElementLevelGrid(12), 0) << "the freed cell gets the first box gun";
  EXPECT_EQ(Game().gunBox().size(), 2u);
}

TEST_F(MainUiTest, AutoMergeMergesTheLowestLevelFirstWhileItsTimeRuns) {
  Returning();
  // Level 1 has a pair in cells 2 and 5, level 2 one in cells 1 and 3. The level-1 pair must go
  // first although the other begins at a lower cell.
  Board({2, 1, 2, 0, 1});
  SetInt("MergeMaxLevel", 3);  // no merge here makes a new best gun
  SetInt("AutoMergeTime", 300);
  // After the second that a plain Launch spends, the first merge would be over. With this argument
  // the following 0.2 s still falls inside the flight.
  Launch(true);
  // The first step starts on open: cell 5's gun flies to cell 2 for 0.3 s.
  Wait(0.2);
  // The grid keeps both guns until the flight lands; during it just the flag on the source cell
  // tells that a merge is under way.
  EXPECT_EQ(Levels(), (Row{2, 1, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(Main()->Cell(5)->isAutoMerging);
  // Now 0.4 s after opening, so the flight of 0.3 s has landed and cell 2 has become level 2.
  Wait(0.2);
  EXPECT_EQ(Levels(), (Row{2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // After a rest of 0.2 s the lowest-numbered pair of level 2, cells 1 and 2.
  Wait(0.6);
  // The rest ends at 0.5 s and the second flight at 0.8 s, well before this check at 1.0 s. Cell 2
  // went into cell 1, and the 2 in cell 3 is left without a partner.
  EXPECT_EQ(Levels(), (Row{3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  Wait(1.0);
  EXPECT_EQ(Levels(), (Row{3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "no pair is left";
  EXPECT_TRUE(Find("lblAutoMergeTime")->ActiveInHierarchy());
  EXPECT_EQ(TextOf(Widget<platform::widgets::Text>("lblAutoMergeTime")), "4m  59s");
}

TEST_F(MainUiTest, AutoMergeStopsWhenItsTimeIsUp) {
  Returning();
  SetInt("AutoMergeTime", 2);
  Launch();
  // Together with the second spent by Launch this makes 3.5 s, past the 2 s of auto-merge time.
  Wait(2.5);
  EXPECT_EQ(Game().AutoMergeTime(), 0);
  EXPECT_FALSE(Find("lblAutoMergeTime")->ActiveInHierarchy());
  Grid().SetElementLevelGrid(1, 1);
  Grid().SetElementLevelGrid(2, 1);
  // Asks for a merge outright with an equal pair on the board. The second that follows is longer
  // than a flight of 0.3 s, so a merge that had started would show.
  Main()->CheckAutoCheckMerge();
  Wait(1.0);
  EXPECT_EQ(Grid().GetElementLevelGrid(1), 1);
  EXPECT_EQ(Grid().GetElementLevelGrid(2), 1);
}

TEST_F(MainUiTest, AFreeGunFallsTwentySecondsAfterOpeningAndAFullBoardKeepsOneWaiting) {
  Returning();
  Board({3, 3, 3});
  Launch();
  // 19 seconds after opening, counting the one Launch spent; the next 1.1 s cross the
  // twenty-second mark.
  Wait(19.0 - 1.0);
  EXPECT_EQ(Grid().GetElementLevelGrid(4), 0);
  Wait(1.1);
  // Cells 1 to 3 are taken, so the gun goes to cell 4. The grid reserves the cell at once, while
  // the picture waits for the box to open.
  EXPECT_EQ(Grid().GetElementLevelGrid(4), 1) << "the grid holds the dropped gun at once";
  EXPECT_FALSE(Main()->Cell(4)->icon->Enabled()) << "shown only when the box opens";
  EXPECT_TRUE(Main()->Cell(4)->isDropping);
  Wait(2.0);
  EXPECT_TRUE(Main()->Cell(4)->icon->Enabled());
  EXPECT_FALSE(Main()->Cell(4)->isDropping);

  for (int i = 1; i <= 12; ++i) Grid().SetElementLevelGrid(i, 5);
  // Twice the wait of the first fall. The number of guns held back must stay at 1 instead of
  // growing with time.
  Wait(40.0);
  EXPECT_EQ(Grid().DropGunCacheCount(), 1);
}

TEST_F(MainUiTest, TheSettingsPanelSwitchesSoundAndVibration) {
  Returning();
  Launch();
  Click("SettingBtn");
  Wait(0.5);
  ASSERT_TRUE(Find("btnMusic")->ActiveInHierarchy());
  Click("btnMusic");
  EXPECT_EQ(host->GetPrefs().GetInt("SoundState"), 0);
  // The button's two children swap with the saved state: with SoundState at 0 the first is hidden
  // and the second is shown.
  EXPECT_FALSE(Find("btnMusic")->Child(0)->ActiveSelf());
  EXPECT_TRUE(Find("btnMusic")->Child(1)->ActiveSelf());
  Click("btnVibrate");
  EXPECT_EQ(host->GetPrefs().GetInt("VibrateState"), 0);
  Click("SettingBtn");
  Wait(0.5);
  EXPECT_FALSE(Find("Setting")->ActiveSelf());
}

TEST_F(MainUiTest, TheMetaButtonsOpenTheirScreens) {
  Returning();
  Launch();
  struct Entry {
    const char* button;
    const char* screen;
    const char* close;
  };
  const Entry buttons[] = {{"ShopBtn", "ShopUI", "CloseBtn"},
                           {"ChangeWeapBtn", "WeapUI", "BackBtn"},
                           {"GunIconBtn", "WeapUI", "BackBtn"},
                           {"IncomeBtn", "DoubleIncomeUI", "CloseBtn"},
                           {"EnergyBtn", "AddEnergyUI", "CloseBtn"},
                           {"BoxBtn", "GetBoxUI", "CloseBtn"},
                           {"AutoMergeBtn", "GetAutoMergeUI", "CloseBtn"},
                           {"btnTurntable", "TurntableUI", "BackBtn"}};
  // Each round relies on the one before having closed its screen, since the next button is on the
  // main screen. Two of the buttons lead to the same WeapUI.
  for (const Entry& e : buttons) {
    Click(e.button);
    Wait(0.3);  // the opening motion
    ASSERT_FALSE(OpenScreens().empty());
    EXPECT_EQ(OpenScreens().front(), e.screen) << e.button;
    // A title a player reads, never a class name.
    const std::string title = TextOf(Find("RibbonText")->GetComponent<platform::widgets::Text>());
    EXPECT_FALSE(title.empty()) << e.screen;
    EXPECT_EQ(title.find("UI"), std::string::npos) << e.screen << " shows a class name: " << title;
    Click(e.close);
    EXPECT_EQ(OpenScreens().front(), "MainUI") << e.screen;
  }
}

TEST_F(MainUiTest, TheRewardPopupClosesItselfAfterFiveSeconds) {
  Returning();
  Launch();
  Game().SendReward(core::ItemType::gold, 250, true);
  Step();
  ASSERT_EQ(OpenScreens().front(), "RewardUI");
  EXPECT_EQ(TextOf(Find("RewardT")->GetComponent<platform::widgets::Text>()), "250");
  // 4.9 s is just short of the limit and 0.2 s more passes it, which pins the closing time between
  // 4.9 and 5.1 s.
  Wait(4.9);
  EXPECT_EQ(OpenScreens().front(), "RewardUI");
  Wait(0.2);
  EXPECT_EQ(OpenScreens().front(), "MainUI");

  // A second reward starts its own five seconds; its close button closes it at once.
  Game().SendReward(core::ItemType::gold, 10, true);
  Wait(3.0);
  Game().SendReward(core::ItemType::gold, 10, true);
  // Six seconds after the second reward but three after the third, which restarted the time. A
  // timer left from the second would have closed the popup two seconds into this wait.
  Wait(3.0);
  EXPECT_EQ(OpenScreens().front(), "RewardUI");
  Click("btnClose");
  EXPECT_EQ(OpenScreens().front(), "MainUI");
}

TEST_F(MainUiTest, AMergeFlashFadesOutAfterItsAnimation) {
  Returning();
  Launch();
  for (int round = 0; round < 2; ++round) {  // the flash plays again on every new gun
    Click("CloneBtn");
    // On an empty board the first purchase lands in cell 1 and the second in cell 2, so each round
    // looks at the effect of the cell just filled.
    platform::Node* eff = Main()->Cell(round + 1)->eff;
    ASSERT_NE(eff, nullptr);
    auto* flash = eff->GetComponent<platform::widgets::Image>();
    EXPECT_TRUE(eff->ActiveInHierarchy()) << round;
    EXPECT_GT(flash->color.a, 0.5f) << round;
    Wait(1.0);
    EXPECT_NEAR(flash->color.a, 0.0f, 1e-4) << "it must not stay lit like a selection frame";
  }
}

}  // namespace
}  // namespace screens_test
