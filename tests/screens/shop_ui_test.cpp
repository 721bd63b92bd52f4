/*
 * Opens the gun shop from the main screen and checks what each row shows for a given record, what
 * a purchase changes and what a refusal leaves alone. A row is in one of four states, gold,
 * diamonds, video or locked, which follows from the highest merged level. ShopTest holds the
 * shared helpers, and two tables cover the states and the refusals. The prefs are written before
 * Launch and the shop is opened after it, because the rows take their state from the record at
 * opening.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "core/custom_tools.h"
#include "economy/shop_data_module.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "screens/element_item.h"
#include "screens/gun_item.h"
#include "screens/main_ui_fixture.h"  // tests/screens
#include "screens/shop_ui.h"

namespace screens_test {
namespace {

using economy::GunState;
using screens::GunItem;

class ShopTest : public MainUiTest {
 protected:
  screens::ShopUI* Shop() { return ui::UIManager::Instance().GetUI<screens::ShopUI>(); }
  economy::ShopDataModule& Prices() { return core::DataManager::Instance().GetDataModule<economy::ShopDataModule>(); }
  void OpenShop() {
    Click("ShopBtn");
    Wait(0.3);
    ASSERT_EQ(OpenScreens().front(), "ShopUI");
  }
  // Levels count from 1 and rows from 0. The index is not checked, so the level must lie between 1
  // and the number of rows.
  GunItem* Row(int lvl) { return Shop()->Rows()[static_cast<std::size_t>(lvl - 1)]; }
  // Taps the row's shown buy button with the finger.
  void Buy(int lvl) {
    platform::widgets::Button* btn = nullptr;
    // The state picks the button, so the caller names just a level; a tap on a locked row goes to
    // its lock button.
    switch (Row(lvl)->State()) {
      case GunState::Gold: btn = Row(lvl)->goldBuyBtn.Get(); break;
      case GunState::Video: btn = Row(lvl)->videoBuyBtn.Get(); break;
      case GunState::Diamon: btn = Row(lvl)->diamonBuyBtn.Get(); break;
      case GunState::Lock: btn = Row(lvl)->lockBtn.Get(); break;
    }
    ASSERT_NE(btn, nullptr);
    // Calls the button's click handlers with its node name and involves no touch position, so the
    // row need not be scrolled into view.
    btn->onClick.Invoke(btn->GetNode().Name());
    Step();
  }
  std::string Background(int lvl) {
    const GunItem* row = Row(lvl);
    // The same choice of button as in Buy, made without tapping it.
    platform::widgets::Button* shown = row->State() == GunState::Gold     ? row->goldBuyBtn.Get()
                                       : row->State() == GunState::Diamon ? row->diamonBuyBtn.Get()
                                       : row->State() == GunState::Video  ? row->videoBuyBtn.Get()
                                                                          : row->lockBtn.Get();
    return shown->GetNode().GetComponent<platform::widgets::Image>()->sprite;
  }
};

struct StateCase {
  const char* name;
  int record;  // the highest merged level
  // Index 0 is level 1, so the checks read it at lvl - 1.
  std::vector<GunState> levels1to12;
};

class ShopRowStates : public ShopTest, public testing::WithParamInterface<StateCase> {};

// Locked within 2 of the record, diamonds in the 2 below, a video in the one below that,
// gold under it; level 1 is always gold.
TEST_P(ShopRowStates, FollowTheHighestMergedLevel) {
  const StateCase& c = GetParam();
  Returning();
  SetInt("MergeMaxLevel", c.record);
  Launch();
  OpenShop();
  // Fatal, because Row() would index past the end if the list were shorter than the table.
  ASSERT_EQ(Shop()->Rows().size(), Prices().GetAllGuns().size()) << "one row a gun of the table";
  for (int lvl = 1; lvl <= 12; ++lvl) {
    const GunItem* row = Row(lvl);
    EXPECT_EQ(row->State(), c.levels1to12[lvl - 1]) << "level " << lvl;
    // Taken together, the four checks demand that exactly one button is visible and that it is the
    // one for the row's state.
    EXPECT_EQ(row->goldBuyBtn->GetNode().ActiveSelf(), row->State() == GunState::Gold) << lvl;
    EXPECT_EQ(row->diamonBuyBtn->GetNode().ActiveSelf(), row->State() == GunState::Diamon) << lvl;
    EXPECT_EQ(row->videoBuyBtn->GetNode().ActiveSelf(), row->State() == GunState::Video) << lvl;
    EXPECT_EQ(row->lockBtn->GetNode().ActiveSelf(), row->State() == GunState::Lock) << lvl;
    const platform::Color tint = row->icon->color;
    // Compares two conditions, so it fails both for a locked gun in colour and for an unlocked one
    // in black.
    EXPECT_EQ(tint.r == 0 && tint.g == 0 && tint.b == 0, row->State() == GunState::Lock)
        << "a locked gun is a silhouette";
  }
}

constexpr GunState G = GunState::Gold, V = GunState::Video, D = GunState::Diamon, L = GunState::Lock;
// With record 6, levels above 6 - 2 = 4 are locked, 4 and 3 cost diamonds, 2 is a video and 1
// costs gold. With record 5 the video would fall on level 1, and with record 3 a diamond price
// would, but level 1 stays gold.
INSTANTIATE_TEST_SUITE_P(Table, ShopRowStates,
                         testing::Values(StateCase{"NewPlayer", 1, {G, L, L, L, L, L, L, L, L, L, L, L}},
                                         StateCase{"RecordThree", 3, {G, L, L, L, L, L, L, L, L, L, L, L}},
                                         StateCase{"RecordFive", 5, {G, D, D, L, L, L, L, L, L, L, L, L}},
                                         StateCase{"RecordSix", 6, {G, V, D, D, L, L, L, L, L, L, L, L}},
                                         StateCase{"RecordTwelve", 12, {G, G, G, G, G, G, G, V, D, D, L, L}}),
                         testing_support::CaseName{});

TEST_F(ShopTest, BuyingAGoldGunPlacesItAndRaisesItsShownPrice) {
  Returning();
  // A record of 12 puts levels 1 to 7 on sale for gold, so both level 2 and level 7 have a gold
  // button here.
  SetInt("MergeMaxLevel", 12);
  Launch();
  OpenShop();
  EXPECT_EQ(Row(2)->GoldPriceText(), "215");
  EXPECT_EQ(Background(2), "Texture/UI/button_orange");
  Buy(2);
  EXPECT_EQ(Levels()[0], 2) << "into the first empty cell, on the board below the shop";
  EXPECT_EQ(Main()->Cell(1)->icon->sprite, "Texture/GunIcon/gun2");
  EXPECT_DOUBLE_EQ(Gold(), 1000 - 215);
  const std::string raised = core::CustomTools::FromatString(Prices().GetBuyElementCost(2));
  // Without this check, a price that never rose would still satisfy the comparison of the row with
  // the shop.
  EXPECT_NE(raised, "215");
  EXPECT_EQ(Row(2)->GoldPriceText(), raised);
  // Kept before the second purchase, which raises the price once more.
  const double second = Prices().GetBuyElementCost(2);
  Buy(2);
  EXPECT_EQ(Levels()[1], 2);
  // The raised price comes from a floating-point scale, so the balance is compared with a
  // tolerance.
  EXPECT_NEAR(Gold(), 1000 - 215 - second, 1e-6) << "the same level again costs the new price";
  EXPECT_EQ(Background(7), "Texture/UI/button_gray") << "a gold price above the gold owned darkens the button";
}

// One refused purchase. Each case leaves a single obstacle: the full boards come with ample gold
// and diamonds, and the cases short of money or a video have an empty board.
struct RefusalCase {
  const char* name;
  int cellsTaken;
  double gold;
  double diamonds;
  int level;  // with the record at 12: 1..7 gold, 8 video, 9..10 diamonds
  // Empty when the refusal opens another screen instead of a prompt, as the offer of free gold
  // does.
  std::string prompt;
  std::string opens;  // the screen on top afterwards
};

class ShopRefusals : public ShopTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ShopRefusals, ChangeNothing) {
  const RefusalCase& c = GetParam();
  Returning();
  SetInt("MergeMaxLevel", 12);
  // Fills from cell 1 upwards, so 12 leaves no room and 0 writes nothing.
  for (int i = 1; i <= c.cellsTaken; ++i) SetInt("ElementGrid_" + std::to_string(i), 1);
  // The balance is saved as text; std::to_string writes a double with six decimals.
  host->GetPrefs().SetString("Item_gold", std::to_string(c.gold));
  host->GetPrefs().SetString("Item_diamon", std::to_string(c.diamonds));
  Launch();
  Ads().SetFill(false);  // no refusal may end in a video
  // Taken after Launch, so it holds the board as loaded, whatever the case put there.
  const std::vector<int> before = Levels();
  OpenShop();
  Buy(c.level);
  EXPECT_EQ(Prompt(), c.prompt);
  EXPECT_EQ(OpenScreens().front(), c.opens);
  EXPECT_EQ(Levels(), before);
  // The balance must be untouched: a purchase that paid first and then found no cell would fail
  // here.
  EXPECT_DOUBLE_EQ(Gold(), c.gold);
  EXPECT_DOUBLE_EQ(Game().GetItemNum(core::ItemType::diamon, 0), c.diamonds);
}

INSTANTIATE_TEST_SUITE_P(Table, ShopRefusals,
                         testing::Values(RefusalCase{"FullBoardGold", 12, 1e6, 100, 3, "no position !", "TipsUI"},
                                         RefusalCase{"FullBoardDiamonds", 12, 1e6, 100, 9, "no position !", "TipsUI"},
                                         RefusalCase{"FullBoardVideo", 12, 1e6, 100, 8, "no position !", "TipsUI"},
                                         RefusalCase{"ShortGoldOffersFreeGold", 0, 50, 100, 3, "", "GetGoldUI"},
                                         RefusalCase{"ShortDiamonds", 0, 1e6, 7, 9, "you need more money !", "TipsUI"},
                                         RefusalCase{"NoVideo", 0, 1e6, 100, 8, "No videos this time", "TipsUI"}),
                         testing_support::CaseName{});

TEST_F(ShopTest, ElevenGunsLeaveOneCellForAGoldBuyAndThenNoPosition) {
  Returning();
  SetInt("MergeMaxLevel", 12);
  // Level-12 guns fill cells 1 to 11, so the bought gun can go nowhere but cell 12, which is index
  // 11 in Levels().
  for (int i = 1; i <= 11; ++i) SetInt("ElementGrid_" + std::to_string(i), 12);
  Launch();
  OpenShop();
  Buy(1);
  EXPECT_EQ(Levels()[11], 1);
  // The default 1000 gold still covers this second purchase, so the full board is what refuses it.
  Buy(1);
  EXPECT_EQ(Prompt(), "no position !");
}

TEST_F(ShopTest, ADiamondBuyPaysTheFixedPriceAndReportsThePurchase) {
  Returning();
  SetInt("MergeMaxLevel", 12);
  host->GetPrefs().SetString("Item_diamon", "20");
  Launch();
  OpenShop();
  // Read before buying, to pay with it and to prove afterwards that it has not moved.
  const double price = Prices().GetBuyElementCostDiamon(9);
  EXPECT_EQ(Row(9)->DiamondPriceText(), core::CustomTools::FromatString(price));
  EXPECT_EQ(Background(9), "Texture/UI/button_blue");
  Buy(9);
  EXPECT_EQ(Levels()[0], 9);
  EXPECT_DOUBLE_EQ(Game().GetItemNum(core::ItemType::diamon, 0), 20 - price);
  EXPECT_DOUBLE_EQ(Prices().GetBuyElementCostDiamon(9), price) << "purchases do not raise a diamond price";
  // The purchase report is visible to the test as an info line in the captured log.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "DiamondGun9")) << "the analytics purchase";
}

TEST_F(ShopTest, OpeningAfterANewRecordShowsTheNewStates) {
  Returning();
  Board({4, 4});
  SetInt("MergeMaxLevel", 4);
  Launch();
  OpenShop();
  // With record 4, levels above 4 - 2 = 2 are locked, so level 3 is.
  EXPECT_EQ(Row(3)->State(), GunState::Lock);
  // The shop has to close first, since the drag happens on the board below it.
  Click("CloseBtn");
  Drag(Cell(1), Cell(2));
  Wait(0.7);
  Click("BackBtn");
  OpenShop();
  EXPECT_EQ(Grid().maxMergeLevel(), 5);
  // The merge raised the record to 5, which unlocks level 3 (5 - 2 = 3) for diamonds. Reopening
  // the shop has to work out the states again and not show those of the first visit.
  EXPECT_EQ(Row(3)->State(), GunState::Diamon);
}

}  // namespace
}  // namespace screens_test
