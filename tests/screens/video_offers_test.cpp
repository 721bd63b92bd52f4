/*
 * Plays the rewarded-video offers against a simulated ad network and checks what they pay. The
 * usual path opens a popup, presses its video button and then lets the video finish or closes it
 * early, with balances read before and after. Popups that share this shape are rows of one table
 * that two parameterised tests run through. The offline, shop, upgrade and wheel offers need their
 * own setup and so have separate tests. What a test stores has to be in place before the launch,
 * so the fixture launches last.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data_config.h"
#include "economy/shop_data_module.h"
#include "platform/ui/button.h"
#include "screens/gun_item.h"
#include "screens/main_ui_fixture.h"  // tests/screens
#include "screens/merge_upgrade_ui.h"
#include "screens/offer_popups.h"
#include "screens/offline_ui.h"
#include "screens/shop_ui.h"
#include "screens/turntable_ui.h"
#include "support/case_name.h"

namespace screens_test {
namespace {

// Now() fills this by position, so the order of the fields must match its return list.
struct Snapshot {
  double gold, diamonds, energy;
  int doubleIncome, autoMerge;
  std::size_t guns;  // on the board and in the gun box
};

class VideoOffers : public MainUiTest {
 protected:
  // Prepare() runs after the default board and energy are stored and before Launch(), so a derived
  // fixture can add to them or overwrite them. The final assertion stops a test early if no video
  // is ready, since a later failure would then say nothing about the offer.
  void SetUp() override {
    Returning();
    Board({6});
    host->GetPrefs().SetString("Item_Energy", "4");
    Prepare();
    Launch();
    ASSERT_TRUE(Ads().IsRewardedVideoAvailable()) << "the simulated network has a video ready";
  }
  // What a test stores before the launch.
  virtual void Prepare() {}
  Snapshot Now() {
    std::size_t guns = Game().gunBox().size();
    // The comparison adds 1 for an occupied cell and 0 for an empty one. With 2 guns in the box
    // and levels {6, 0, 3} the result is 4.
    for (int lvl : Levels()) guns += lvl > 0;
    return {Gold(),
            Game().GetItemNum(core::ItemType::diamon, 0),
            Game().GetItemNum(core::ItemType::Energy, 0),
            Grid().doubleIncomeTime(),
            Game().AutoMergeTime(),
            guns};
  }
  void OpenFrom(const std::string& button) {
    Click(button);
    Wait(0.3);
  }
};

struct OfferCase {
  const char* name;
  // Empty for GetGoldUI, which the tests open through ShowGetGold() instead.
  const char* mainButton;  // opens the popup on the board
  const char* popup;
  const char* videoButton;
  // Judges the payout from the two snapshots. The value freeGold is passed to every case, but only
  // the gold case uses it.
  std::function<void(const Snapshot& before, const Snapshot& after, double freeGold)> paid;
};

class OfferPopups : public VideoOffers, public testing::WithParamInterface<OfferCase> {};

TEST_P(OfferPopups, PayOnceWhenWatchedAndCloseAfter) {
  const OfferCase& c = GetParam();
  if (std::string(c.popup) == "GetGoldUI")
    ui::UIManager::ShowGetGold();
  else
    Click(c.mainButton);
  Wait(0.3);
  ASSERT_EQ(OpenScreens().front(), c.popup);
  // The expected gold is the shop's cost for a gun of maxCloneLevel(). It is read before the
  // video, so the payout cannot influence it.
  const double freeGold =
      core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().GetBuyElementCost(Grid().maxCloneLevel());
  const Snapshot before = Now();
  Click(c.videoButton);
  EXPECT_EQ(OpenScreens().front(), c.popup) << "the popup waits while the video plays";
  WatchVideo();
  Wait(0.5);
  c.paid(before, Now(), freeGold);
  const std::vector<std::string> open = OpenScreens();
  // Counting through the whole list also catches a popup left open beneath another screen, which a
  // look at the front would miss.
  EXPECT_EQ(std::count(open.begin(), open.end(), std::string(c.popup)), 0) << "the popup closes after paying";
  const Snapshot after = Now();
  Wait(1);
  const Snapshot later = Now();
  EXPECT_DOUBLE_EQ(later.energy, after.energy) << "nothing is paid twice";
  // The two timers may run down during the extra second, so they are only barred from growing. A
  // second payout would add 300 and fail here.
  EXPECT_LE(later.doubleIncome, after.doubleIncome);
  EXPECT_LE(later.autoMerge, after.autoMerge);
  EXPECT_EQ(later.guns, after.guns);
  // Gold keeps coming in from the board, so the bound is ten times secGold(). At 10 gold a second,
  // up to 100 may arrive during the wait.
  EXPECT_LE(later.gold - after.gold, Grid().secGold() * 5 * 2) << "only the board's own income";
}

TEST_P(OfferPopups, PayNothingWhenTheVideoIsClosedEarly) {
  const OfferCase& c = GetParam();
  if (std::string(c.popup) == "GetGoldUI")
    ui::UIManager::ShowGetGold();
  else
    Click(c.mainButton);
  Wait(0.3);
  const Snapshot before = Now();
  Click(c.videoButton);
  // Close() has to report success, otherwise the test would pass without a video ever having been
  // interrupted.
  ASSERT_TRUE(Ads().Close());
  Wait(1);
  const Snapshot after = Now();
  EXPECT_EQ(OpenScreens().front(), c.popup) << "the offer stays";
  EXPECT_DOUBLE_EQ(after.energy, before.energy);
  EXPECT_EQ(after.guns, before.guns);
  EXPECT_EQ(after.autoMerge, before.autoMerge);
  EXPECT_LE(after.doubleIncome, before.doubleIncome);
  EXPECT_LE(after.gold - before.gold, Grid().secGold() * 2) << "only the board's own income";
  Click("CloseBtn");
  EXPECT_EQ(OpenScreens().front(), "MainUI") << "the close button pays nothing and closes";
}

// The checks compare with the earlier snapshot, not with fixed totals. The timer cases expect 300
// more seconds with a slack of 1, because half a second passes between the video and the reading.
INSTANTIATE_TEST_SUITE_P(
    Table, OfferPopups,
    testing::Values(
        OfferCase{"FreeGold", "", "GetGoldUI", "GetBtn",
                  [](const Snapshot& b, const Snapshot& a, double freeGold) {
                    // The cast drops the fraction, so a cost of 1234.9 is expected as 1234.
                    // Together with the next check, the gain may exceed the offer by up to 800 but
                    // may not fall short of it.
                    EXPECT_NEAR(a.gold - b.gold, static_cast<double>(static_cast<long long>(freeGold)), 400 * 2)
                        << "the offered gold, beside the board's own income";
                    EXPECT_GE(a.gold - b.gold, static_cast<double>(static_cast<long long>(freeGold)));
                  }},
        OfferCase{"GunBox", "BoxBtn", "GetBoxUI", "GetBtn",
                  [](const Snapshot& b, const Snapshot& a, double) {
                    EXPECT_GE(a.guns, b.guns + 3);
                    EXPECT_LE(a.guns, b.guns + 5);
                  }},
        OfferCase{"Energy", "EnergyBtn", "AddEnergyUI", "GetBtn",
                  [](const Snapshot& b, const Snapshot& a, double) { EXPECT_DOUBLE_EQ(a.energy, b.energy + 5); }},
        OfferCase{
            "DoubleIncome", "IncomeBtn", "DoubleIncomeUI", "BuyBtn",
            [](const Snapshot& b, const Snapshot& a, double) { EXPECT_NEAR(a.doubleIncome, b.doubleIncome + 300, 1); }},
        OfferCase{
            "AutoMerge", "AutoMergeBtn", "GetAutoMergeUI", "GetBtn",
            [](const Snapshot& b, const Snapshot& a, double) { EXPECT_NEAR(a.autoMerge, b.autoMerge + 300, 1); }}),
    testing_support::CaseName{});

TEST_F(VideoOffers, TwoDoubleIncomeVideosInARowGive600Seconds) {
  for (int i = 0; i < 2; ++i) {
    OpenFrom("IncomeBtn");
    Click("BuyBtn");
    WatchVideo();
    Wait(1.5);  // the network loads the next video
  }
  // The second video must add its 300 seconds to what is left of the first. A timer set back to
  // 300 would fail by far, while the slack of 3 covers the time spent between the videos.
  EXPECT_NEAR(Grid().doubleIncomeTime(), 600, 3);
  EXPECT_EQ(Grid().DoubleIncomeTNum(), 5);
}

TEST_F(VideoOffers, TheAutoMergeVideoSaysItIsOn) {
  OpenFrom("AutoMergeBtn");
  Click("GetBtn");
  WatchVideo();
  EXPECT_EQ(Prompt(), "automatic merge is turned on !");
  EXPECT_TRUE(Game().IsAutoMerge());
}

TEST_F(VideoOffers, WithoutAVideoTheOfferStaysAndSaysSo) {
  // Set after the launch, because SetUp() insists on a video being ready.
  Ads().SetFill(false);
  OpenFrom("EnergyBtn");
  const double energy = Now().energy;
  Click("GetBtn");
  EXPECT_EQ(Prompt(), "No videos this time");
  // The offer is expected second in the list, behind one other screen, so front() would not find
  // it.
  EXPECT_EQ(OpenScreens()[1], "AddEnergyUI");
  EXPECT_DOUBLE_EQ(Now().energy, energy);
}

TEST_F(VideoOffers, TheOfflineVideoPaysTheGoldTimesTheMultiplierOnce) {
  const double secGold = Grid().secGold();
  host->GetEngine().DeliverPause(true);
  // The clock has to move between the pause and the resume for the hour to count as time away.
  host->SimulatedClock()->Advance(3600);
  host->GetEngine().DeliverPause(false);
  Step();
  auto* offline = ui::UIManager::Instance().GetUI<screens::OfflineUI>();
  ASSERT_EQ(OpenScreens().front(), "OfflineUI");
  const double total = offline->Total();
  EXPECT_NEAR(total, 3600 * secGold, secGold);
  Wait(0.3);
  const double before = Gold();
  Click("VideoBtn");
  WatchVideo();
  EXPECT_NEAR(Gold() - before, total * offline->AdP(), secGold * 2);
  EXPECT_EQ(OpenScreens().front(), "MainUI");
  const double paid = Gold();
  // The popup is already closed, so the handler is called directly to try for a second payment.
  offline->OnClickRewardBtn();
  EXPECT_DOUBLE_EQ(Gold(), paid) << "the plain pay cannot follow the video's";
}

TEST_F(VideoOffers, TheOfflineVideoClosedEarlyPaysNothingAndTheOfferStays) {
  host->GetEngine().DeliverPause(true);
  host->SimulatedClock()->Advance(3600);
  host->GetEngine().DeliverPause(false);
  Step();
  ASSERT_EQ(OpenScreens().front(), "OfflineUI");
  Wait(0.3);
  const double before = Gold();
  Click("VideoBtn");
  ASSERT_TRUE(Ads().Close());
  Wait(1);
  EXPECT_EQ(OpenScreens().front(), "OfflineUI");
  EXPECT_LE(Gold() - before, Grid().secGold() * 2) << "only the board's own income";
}

class ShopVideo : public VideoOffers {
 protected:
  // This record puts the level 8 gun, at row index 7, into the Video state that the test asserts.
  void Prepare() override { SetInt("MergeMaxLevel", 12); }
};

TEST_F(ShopVideo, AVideoBuyPlacesTheGunWhenWatched) {
  OpenFrom("ShopBtn");
  auto* shop = ui::UIManager::Instance().GetUI<screens::ShopUI>();
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->Rows().size(), 8u);
  screens::GunItem* row = shop->Rows()[7];
  ASSERT_EQ(row->State(), economy::GunState::Video);
  // Invoking the event on the row itself makes sure that this row's button is the one pressed.
  row->videoBuyBtn->onClick.Invoke("videoBuyBtn");
  // Index 0 holds the level 6 gun from SetUp(), so the bought gun is looked for at index 1, which
  // stays empty until the video ends.
  EXPECT_EQ(Levels()[1], 0);
  WatchVideo();
  EXPECT_EQ(Levels()[1], 8);
}

TEST_F(VideoOffers, TheUpgradeVideoLeavesTheGunTwoLevelsUp) {
  // Grid positions count from 1 here while Levels() counts from 0, so position 2 is read back as
  // Levels()[1]. Level 3 raised by two gives the 5 expected below.
  Grid().SetElementLevelGrid(2, 3);
  auto* offer = ui::UIManager::Instance().Open<screens::MergeUpgradeUI>();
  offer->Show(2);
  Wait(0.3);
  Click("btnUpgrade");
  EXPECT_FALSE(offer->GetNode().FindInDescendants("BackBtn")->ActiveSelf()) << "no closing while the video plays";
  WatchVideo();
  EXPECT_EQ(Levels()[1], 5);
  EXPECT_FALSE(Main()->IsOpenMergeUpgrade());
}

TEST_F(VideoOffers, AWheelVideoSpinTurnsTheWheelWhenWatched) {
  OpenFrom("btnTurntable");
  auto* wheel = ui::UIManager::Instance().GetUI<screens::TurntableUI>();
  Click("btnVideoStart");
  EXPECT_FALSE(wheel->IsRotate());
  WatchVideo();
  EXPECT_TRUE(wheel->IsRotate());
}

}  // namespace
}  // namespace screens_test
