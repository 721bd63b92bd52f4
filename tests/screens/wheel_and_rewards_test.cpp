/*
 * Checks the lucky wheel, the reward popup and the offline-gold popup, along with the popup for
 * removing ads. A spin draws its prize at the start, turns until it rests on that segment and then
 * opens the reward popup, whose closing makes the payment. Several tests call a handler again or
 * wait longer to show that a reward is paid once only. Others close popups with the back button
 * and expect the reward to arrive all the same.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/custom_tools.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "economy/lucky_wheel.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/back_button.h"
#include "screens/main_ui_fixture.h"  // tests/screens
#include "screens/offline_ui.h"
#include "screens/reward_ui.h"
#include "screens/turntable_ui.h"

namespace screens_test {
namespace {

using economy::LuckyWheel;

class WheelTest : public MainUiTest {
 protected:
  screens::TurntableUI* Wheel() { return ui::UIManager::Instance().GetUI<screens::TurntableUI>(); }
  platform::widgets::Button* Btn(const std::string& name) {
    return Wheel()->GetNode().FindInDescendants(name)->GetComponent<platform::widgets::Button>();
  }
  double Diamonds() { return Game().GetItemNum(core::ItemType::diamon, 0); }
  void OpenWheel(double diamonds) {
    Returning();
    Board({6});
    // The amount is stored as text, and std::to_string writes 19 as "19.000000".
    host->GetPrefs().SetString("Item_diamon", std::to_string(diamonds));
    host->GetPrefs().SetString("Item_Energy", "4");
    Launch();
    Click("btnTurntable");
    Wait(0.3);
    ASSERT_EQ(OpenScreens().front(), "TurntableUI");
  }
  // Turns until the wheel rests; false if it never does within 10 s.
  bool SpinToRest() {
    for (int i = 0; i < 600 && Wheel()->IsRotate(); ++i) Step();
    // The loop ends at rest or at its limit of 600 steps, so the state is asked once more to tell
    // the two apart.
    return !Wheel()->IsRotate();
  }
};

TEST_F(WheelTest, SegmentsShowTheirPrizesWithTheGoldFromTheBoardsIncome) {
  OpenWheel(0);
  const double secGold = Grid().secGold();
  const auto& items = Wheel()->Items();
  // Segments 1 and 3 offer 300 seconds of income and segment 5 offers 600. At 10 gold a second
  // that is 3000 and 6000, passed through the same formatter the labels are compared with.
  const std::vector<std::string> expected = {"x" + core::CustomTools::FromatString(secGold * 300), "x5",
                                             "x" + core::CustomTools::FromatString(secGold * 300), "x5",
                                             "x" + core::CustomTools::FromatString(secGold * 600), "x8"};
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].lblInfo->text, expected[i]) << "segment " << i + 1;
  EXPECT_EQ(items[5].picIcon->sprite, "Texture/UI/Box_01");
  EXPECT_EQ(items[1].picIcon->sprite, "Texture/UI/UI_Icon_JB02");
}

TEST_F(WheelTest, NineteenDiamondsCannotSpin) {
  OpenWheel(19);
  EXPECT_FALSE(Btn("btnDiamondStart")->Interactable());
  // Clicking a disabled button would prove little, so the handler is called directly. It has to
  // refuse by itself when the balance is one diamond short.
  Wheel()->OnBtnDiamondStartClick();
  EXPECT_FALSE(Wheel()->IsRotate());
  EXPECT_DOUBLE_EQ(Diamonds(), 19);
}

// Twenty diamonds pay one spin; the buttons sleep while it turns, the close button too;
// the prize segment rests under the pointer; the reward popup pays when it closes and
// takes the wheel with it.
TEST_F(WheelTest, ADiamondSpinTurnsToThePrizeAndPaysItWhenTheRewardCloses) {
  OpenWheel(20);
  EXPECT_TRUE(Btn("btnDiamondStart")->Interactable());
  Click("btnDiamondStart");
  ASSERT_TRUE(Wheel()->IsRotate());
  EXPECT_DOUBLE_EQ(Diamonds(), 0);
  EXPECT_FALSE(Btn("btnDiamondStart")->Interactable());
  EXPECT_FALSE(Btn("btnVideoStart")->Interactable());
  EXPECT_FALSE(Btn("BackBtn")->Interactable());
  Click("BackBtn");
  // Closing is tried twice, through the sleeping button and then through its handler, since either
  // could let the wheel close during a spin.
  Wheel()->OnBtnCloseClick();
  EXPECT_EQ(OpenScreens().front(), "TurntableUI") << "no closing while the wheel turns";

  // The prize is already fixed while the wheel turns, so it can be read here and compared with the
  // resting place later.
  const int prize = Wheel()->RewardId();
  ASSERT_TRUE(SpinToRest());
  EXPECT_NEAR(Wheel()->Angle(), LuckyWheel::EndAngle(prize), 1.0f);
  // The prize's segment stands straight above the wheel's centre, under the pointer.
  platform::Node* segment = Wheel()->Items()[static_cast<std::size_t>(prize - 1)].obj;
  platform::Node* wheel = Wheel()->GetNode().FindInDescendants("GroupRotate");
  const platform::Vector3 offset = segment->Position() - wheel->Position();
  // The sideways offset may be 3% of the height, so a segment 100 units up may stand 3 units
  // aside. That is an angle of under 2 degrees.
  EXPECT_NEAR(offset.x, 0, std::fabs(offset.y) * 0.03);
  // A segment straight below the centre would also pass the check on x, so the sign of y has to
  // rule it out.
  EXPECT_GT(offset.y, 0);

  ASSERT_EQ(OpenScreens().front(), "RewardUI");
  auto* reward = ui::UIManager::Instance().GetUI<screens::RewardUI>();
  const LuckyWheel::Payout pay = LuckyWheel::PayoutOf(LuckyWheel::PrizeOf(prize), Grid());
  EXPECT_EQ(reward->Type(), pay.item);
  // These balances are read while the reward popup is still open, because the payment comes with
  // its closing. Reading them after the click would already include the prize.
  const double gold = Gold(), energy = Game().GetItemNum(core::ItemType::Energy, 0);
  auto guns = [&] {
    std::size_t n = Game().gunBox().size();
    for (int lvl : Levels()) n += lvl > 0;
    return n;
  };
  const std::size_t before = guns();
  Click("GetBtn (1)");
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"}) << "the wheel closes with the reward";
  switch (pay.item) {
    case core::ItemType::gold: EXPECT_DOUBLE_EQ(Gold(), gold + pay.amount); break;
    // No earlier balance is needed, as the spin used up all 20 diamonds and left 0.
    case core::ItemType::diamon: EXPECT_DOUBLE_EQ(Diamonds(), pay.amount); break;
    case core::ItemType::Energy: EXPECT_DOUBLE_EQ(Game().GetItemNum(core::ItemType::Energy, 0), energy + 5); break;
    default: EXPECT_EQ(guns(), before + 8) << "a box of 8 guns, on the board or waiting"; break;
  }
}

TEST_F(WheelTest, AVideoSpinWithoutAVideoSaysSoAndDoesNotTurn) {
  OpenWheel(0);
  Ads().SetFill(false);
  Click("btnVideoStart");
  EXPECT_FALSE(Wheel()->IsRotate());
  EXPECT_EQ(Prompt(), "No videos this time");
}

TEST_F(WheelTest, AGoldPrizeDuringDoubleIncomeIsFiveTimesAsMuch) {
  OpenWheel(0);
  const double plain = LuckyWheel::PayoutOf(LuckyWheel::PrizeOf(1), Grid()).amount;
  Grid().ChangeDoubleIncomeTime(300);
  EXPECT_DOUBLE_EQ(LuckyWheel::PayoutOf(LuckyWheel::PrizeOf(1), Grid()).amount, plain * 5);
  // The label is compared after an explicit refresh, which writes the new amount. If segment 1
  // offered 3000 before, it has to show 15000 now.
  Wheel()->RefreshRewardItem();
  EXPECT_EQ(Wheel()->Items()[0].lblInfo->text, "x" + core::CustomTools::FromatString(plain * 5));
}

class RewardPopupTest : public MainUiTest {
 protected:
  screens::RewardUI* Open(core::ItemType type, double num, std::function<void()> cb) {
    auto* popup = ui::UIManager::Instance().Open<screens::RewardUI>();
    // Refresh() sets the content and the callback on whatever popup Open() returns, so a second
    // call here also covers a reward that arrives while one is on show.
    popup->Refresh(type, num, std::move(cb));
    return popup;
  }
};

TEST_F(RewardPopupTest, LeftAloneItClosesAfterFiveSecondsAndRunsItsCallbackOnce) {
  Returning();
  Launch();
  int runs = 0;
  auto* popup = Open(core::ItemType::diamon, 1234, [&] { ++runs; });
  EXPECT_EQ(popup->GetNode().FindInDescendants("RewardT")->GetComponent<platform::widgets::Text>()->text, "1.23K");
  // The two waits bracket the limit: at 4.9 seconds the popup must still be open, and at 5.1 it
  // must be gone.
  Wait(4.9);
  EXPECT_EQ(OpenScreens().front(), "RewardUI");
  EXPECT_EQ(runs, 0);
  Wait(0.2);
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
  EXPECT_EQ(runs, 1);
  // Longer than another full countdown, so a timer left running would raise the count to 2.
  Wait(6);
  EXPECT_EQ(runs, 1);
}

TEST_F(RewardPopupTest, ARefreshReplacesTheCallbackAndRestartsTheFiveSeconds) {
  Returning();
  Launch();
  int first = 0;
  Open(core::ItemType::gold, 10, [&] { ++first; });
  Wait(3);
  Open(core::ItemType::gold, 20, nullptr);  // a reward shown by SendReward, without callback
  // Six seconds have passed since the first reward but only three since the second, so the popup
  // is still open only if the countdown was restarted.
  Wait(3);
  EXPECT_EQ(OpenScreens().front(), "RewardUI") << "the five seconds start again";
  // The current callback is null at this point, so closing must also work with nothing to run.
  Click("btnClose");
  EXPECT_EQ(first, 0) << "the replaced callback never runs";
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
}

class OfflineTest : public MainUiTest {
 protected:
  screens::OfflineUI* Offline() { return ui::UIManager::Instance().GetUI<screens::OfflineUI>(); }
};

// Away an hour with a level-6 gun: the popup offers the hour's gold; "Collect" pays it once.
TEST_F(OfflineTest, TheRewardButtonPaysTheOfflineGoldOnce) {
  Returning();
  Board({6});
  Launch();
  const double secGold = Grid().secGold();
  host->GetEngine().DeliverPause(true);
  host->SimulatedClock()->Advance(3600);
  host->GetEngine().DeliverPause(false);
  Step();
  ASSERT_EQ(OpenScreens().front(), "OfflineUI");
  EXPECT_NEAR(Offline()->Total(), 3600 * secGold, secGold);
  EXPECT_GE(Offline()->AdP(), 2);
  EXPECT_LE(Offline()->AdP(), 7);
  const double before = Gold();
  Wait(0.3);
  Click("RewardBtn");
  // The wait lies between the two readings and the margin is only 1e-6, so the board must add no
  // income while the popup is open.
  EXPECT_NEAR(Gold() - before, Offline()->Total(), 1e-6);
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
  const double after = Gold();
  Offline()->OnClickRewardBtn();
  EXPECT_DOUBLE_EQ(Gold(), after) << "a closed popup pays nothing more";
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// The phone's back button closes the popup on top. Whatever it closes, what was paid for
// or earned is not lost.
TEST_F(WheelTest, TheBackButtonWhileTheWheelTurnsStillPaysThePrize) {
  OpenWheel(20);
  Click("btnDiamondStart");
  ASSERT_TRUE(Wheel()->IsRotate());
  // The payout is worked out during the spin, because the back button ends it before the wheel
  // comes to rest.
  const LuckyWheel::Payout pay = LuckyWheel::PayoutOf(LuckyWheel::PrizeOf(Wheel()->RewardId()), Grid());
  ASSERT_EQ(pay.item, core::ItemType::Energy) << "seed 1 draws the energy prize";
  // The second argument is an empty function, as the test expects a popup to be closed and needs
  // nothing else to happen.
  EXPECT_EQ(screens::PressBack(ui::UIManager::Instance(), [] {}), screens::BackOutcome::ClosedPopup);
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
  EXPECT_DOUBLE_EQ(Game().GetItemNum(core::ItemType::Energy, 0), 4 + 5);
  // Six seconds outlast the reward popup's five, so a payment still pending from the spin would
  // show up in the energy.
  Wait(6);
  EXPECT_DOUBLE_EQ(Game().GetItemNum(core::ItemType::Energy, 0), 4 + 5) << "once";
}

TEST_F(OfflineTest, TheBackButtonTakesThePlainGold) {
  Returning();
  Board({6});
  Launch();
  host->GetEngine().DeliverPause(true);
  host->SimulatedClock()->Advance(600);
  host->GetEngine().DeliverPause(false);
  Step();
  ASSERT_EQ(OpenScreens().front(), "OfflineUI");
  const double total = Offline()->Total();
  const double before = Gold();
  screens::PressBack(ui::UIManager::Instance(), [] {});
  // The total is expected without the video's multiplier, so going back counts the same as
  // collecting by the plain button.
  EXPECT_NEAR(Gold() - before, total, 1e-6);
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// Nothing in the game opens it or raises a payment; it closes by its button, or when a
// payment for the no-ads row (a Shop_Config row of type 4) is announced.
class RemoveAdsTest : public MainUiTest {};

TEST_F(RemoveAdsTest, ClosesOnItsButtonOrOnANoAdsPaymentOnly) {
  Returning();
  Launch();
  // Returns the front screen so that each opening can be asserted, including the second one after
  // an event has closed the popup.
  auto open = [] {
    ui::UIManager::Instance().Open("RemoveADUI");
    return ui::UIManager::Instance().OpenScreenNames().front();
  };
  ASSERT_EQ(open(), "RemoveADUI");
  Wait(0.3);
  Click("Purchase");
  // Neither this payment nor the unrelated number after it may close the popup. Only the 1 sent
  // later does.
  core::EventManager::Call(core::EventNames::OnPaySuccess, core::EventData(2));  // diamonds
  core::EventManager::Call(core::EventNames::OnPaySuccess, core::EventData(999));
  EXPECT_EQ(OpenScreens().front(), "RemoveADUI");
  core::EventManager::Call(core::EventNames::OnPaySuccess, core::EventData(1));  // no ads
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
  ASSERT_EQ(open(), "RemoveADUI");
  Wait(0.3);
  Click("btnClose");
  EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainUI"});
}

}  // namespace
}  // namespace screens_test
