// The battle HUD in a launched battle: what it shows when the player's events arrive, its
// buttons, the pause and the hit flashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_hud_rules.h"
#include "battle/battle_ui.h"
#include "battle_fixture.h"
#include "core/custom_tools.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "platform/motion/ui_tweens.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "ui/on_button_press.h"
#include "ui/ui_manager.h"

namespace battle_test {
namespace {

using core::EventManager;
using core::EventNames;

// Checks the battle HUD in a launched battle by reading its nodes by name: texts, fill amounts and
// visibility. Events reach it in two ways, either sent by hand after the player's fields are set,
// or raised by real play such as firing. Because the HUD takes some figures from the player rather
// than from the event, the fields must be set first. Timed effects are checked by stepping the
// game for a part of their length. The last test checks the HUD's rules alone, with no game
// running.
class BattleHud : public BattleTest {
 protected:
  battle::BattleUI& Hud() { return *ui::UIManager::Instance().GetUI<battle::BattleUI>(); }
  platform::Node& Node(const char* name) {
    platform::Node* node = Hud().GetNode().FindInDescendants(name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  bool Shown(const char* name) { return Node(name).ActiveInHierarchy(); }
  std::string Text(const char* name) { return Node(name).GetComponent<platform::widgets::Text>()->text; }
  float Fill(const char* name) { return Node(name).GetComponent<platform::widgets::Image>()->FillAmount(); }
  // The event carries only the magazine count, while the label also shows the reserve. Both fields
  // are therefore written before the event is sent.
  void Bullets(int inMagazine, int reserve) {
    Player().curBulletNum = inMagazine;
    Player().total = reserve;
    EventManager::Call(EventNames::OnChangeBullet, inMagazine);
  }
  // Every graphic of the ammunition panel is plain white.
  bool AmmoPanelWhite() {
    std::vector<platform::widgets::Graphic*> graphics;
    Node("BulletInfo").GetComponentsInChildren(graphics, true);
    // With no graphics the loop below would call the panel white without having looked at
    // anything.
    EXPECT_FALSE(graphics.empty());
    for (auto* g : graphics)
      if (!(g->color == platform::Color::White())) return false;
    return true;
  }
};

TEST_F(BattleHud, OpensWithThePlayersFiguresAndTheRunNotStarted) {
  EnterBattle();
  EXPECT_EQ(Text("BulletNum"), std::to_string(Player().curBulletNum));
  EXPECT_EQ(Text("BulletNumT"), "/" + std::to_string(Player().total));
  EXPECT_EQ(Text("HPT"), "1/1");
  EXPECT_FLOAT_EQ(Fill("HPProcess"), 1);
  EXPECT_EQ(Text("LevelStart"), "1");
  // The fixture's level table has a second row, which gives level 1 a next level to name.
  EXPECT_EQ(Text("LevelEnd"), "2");
  EXPECT_FLOAT_EQ(Fill("LevelProcess"), 0);
  EXPECT_EQ(Text("ShouLeiNum"), "1");
  EXPECT_EQ(Text("lblGoldNum"),
            core::CustomTools::FromatString(economy::GameManager::Instance().GetItemNum(core::ItemType::gold, 0)));
  EXPECT_TRUE(Shown("StartBtn"));
  EXPECT_TRUE(Shown("TopLeft")) << "the lessons are done: the whole HUD shows";
  // The button component is there but switched off. Firing while the button is held belongs to the
  // automatic rifle.
  EXPECT_FALSE(Node("ShootBtn").GetComponent<ui::OnButtonPress>()->Enabled()) << "the pistol fires once a click";
  for (const char* hidden : {"ReloadAnim", "ByAtking", "ByAtkingLeft", "ByAtkingRight", "GroupSuspend", "NewUserShoot",
                             "NewUserMove", "MoveBtn_FullScreen"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
}

TEST_F(BattleHud, TheAmmunitionPanelBlinksBelowSixAndTurnsWhiteWhenRefilled) {
  EnterBattle();
  // Six is the largest count that must not blink and five the first that must, so the two calls
  // pin the limit from both sides.
  Bullets(6, 25);
  EXPECT_FALSE(Hud().IsBlinking()) << "six is not low";
  EXPECT_TRUE(AmmoPanelWhite());
  Bullets(5, 25);
  EXPECT_TRUE(Hud().IsBlinking()) << "one shot below six";
  EXPECT_EQ(Text("BulletNum"), "5");
  EXPECT_EQ(Text("BulletNumT"), "/25");
  // Nine steps, enough for the tint to have left white.
  StepSeconds(0.15);
  EXPECT_FALSE(AmmoPanelWhite()) << "the blink tints the panel";
  Bullets(4, 25);
  EXPECT_TRUE(Hud().IsBlinking()) << "a running blink goes on";
  // The refill arrives while the panel is tinted, so stopping the blink alone would leave the
  // colour behind.
  Bullets(10, 15);
  EXPECT_FALSE(Hud().IsBlinking());
  EXPECT_TRUE(AmmoPanelWhite()) << "stopped mid-blink, the panel is set back to white";
  EXPECT_EQ(Text("BulletNumT"), "/15");
}

TEST_F(BattleHud, RealShotsBlinkThePanelAndTheAutomaticReloadStopsItAndFillsTheBar) {
  // A magazine of seven puts the first shot at six and the second at five, on either side of the
  // blink limit. The fields not named keep the defaults of GunRow.
  EnterBattle({}, GunRow{.clip = 7, .atkInteral = 0.1f, .reloadTime = 1.5f});
  Player().StartRun();
  // Each shot is followed by seven steps, about 0.117 s. That is longer than the gun's 0.1 s
  // interval, so the next click is not refused as too early.
  auto fire = [this] {
    Hud().OnClickShootBtn();
    StepSeconds(0.12);
  };
  fire();
  ASSERT_EQ(Player().curBulletNum, 6);
  EXPECT_FALSE(Hud().IsBlinking());
  fire();
  EXPECT_EQ(Text("BulletNum"), "5");
  EXPECT_TRUE(Hud().IsBlinking()) << "the shot to five starts the blink";
  // Two shots are already gone, so five more empty the magazine of seven.
  for (int i = 0; i < 5; ++i) fire();
  ASSERT_EQ(Player().curBulletNum, 0);
  EXPECT_TRUE(Hud().Shown().reloading) << "the last bullet starts the reload";
  // The reload began with the last shot, and fire has already stepped past that moment. Another
  // 1.5 s therefore carries it beyond its end.
  StepSeconds(1.5);
  EXPECT_FALSE(Hud().Shown().reloading);
  EXPECT_EQ(Text("BulletNum"), "7");
  EXPECT_EQ(Text("BulletNumT"), "/0");
  EXPECT_FALSE(Hud().IsBlinking());
  EXPECT_TRUE(AmmoPanelWhite());
}

TEST_F(BattleHud, TheHoldComponentFiresOnlyForTheAutomaticRifle) {
  EnterBattle({}, GunRow{.weapType = 1});
  platform::Node& shoot = Node("ShootBtn");
  auto* hold = shoot.GetComponent<ui::OnButtonPress>();
  ASSERT_NE(hold, nullptr) << "added to the shoot button when the layout has none";
  EXPECT_TRUE(hold->Enabled());
}

TEST_F(BattleHud, TheReloadBarRunsFromTheStartOfTheReloadOverTheGunsReloadTime) {
  EnterBattle();
  const float reloadTime = Player().curGun->reloadTime();
  // The reload time comes from the gun in use. It must exceed half a second for the reading below
  // to fall in the middle of the bar.
  ASSERT_GT(reloadTime, 0.5f);
  EventManager::Call(EventNames::OnStartReload, 1);
  EXPECT_TRUE(Shown("ReloadAnim"));
  EXPECT_FLOAT_EQ(Fill("ReloadSlider"), 0);
  StepSeconds(0.5);
  // With a reload time of 1.5 s, for example, the bar would stand at a third.
  EXPECT_NEAR(Fill("ReloadSlider"), 0.5f / reloadTime, 0.01f) << "a short reload ends here";
  EventManager::Call(EventNames::OnEndReload, 1);
  EXPECT_FALSE(Shown("ReloadAnim"));
  EXPECT_FALSE(Hud().IsReload());

  EventManager::Call(EventNames::OnStartReload, 1);
  // No end event is sent this time, so the bar stays up and can be read when full.
  StepSeconds(reloadTime);
  EXPECT_NEAR(Fill("ReloadSlider"), 1, 0.01f) << "a full reload fills the bar";
}

// One hit: the side number the event carries and the node that must flash for it.
struct FlashCase {
  const char* name;
  int side;
  const char* shown;  // null: nothing flashes
};

// BattleHud already derives from the GoogleTest base, so the parameter is added through the
// interface alone. TestWithParam would bring in that base a second time.
class SideFlash : public BattleHud, public testing::WithParamInterface<FlashCase> {};

TEST_P(SideFlash, AHitShowsItsSideForOneSecondAndANewHitRestartsTheSecond) {
  EnterBattle();
  const FlashCase& c = GetParam();
  EventManager::Call(EventNames::OnPlayerByHit, c.side);
  // A frontal or unknown side must light neither edge, and there is no timing left to check.
  if (!c.shown) {
    EXPECT_FALSE(Shown("ByAtkingLeft"));
    EXPECT_FALSE(Shown("ByAtkingRight"));
    return;
  }
  // Converting to std::string compares the characters, where comparing the two pointers would not.
  // The result points to a literal, so it stays valid.
  const char* other = std::string(c.shown) == "ByAtkingLeft" ? "ByAtkingRight" : "ByAtkingLeft";
  EXPECT_TRUE(Shown(c.shown));
  EXPECT_FALSE(Shown(other));
  StepSeconds(0.6);
  EventManager::Call(EventNames::OnPlayerByHit, c.side);
  // This passes the end of the first hit's second. A timer that was not restarted would have
  // hidden the flash at 1.0 s.
  StepSeconds(0.6);
  EXPECT_TRUE(Shown(c.shown)) << "1.2 s after the first hit, 0.6 s after the second";
  // Brings the time since the second hit to 1.05 s, just past its full second.
  StepSeconds(0.45);
  EXPECT_FALSE(Shown(c.shown)) << "a full second after the second hit";
}

INSTANTIATE_TEST_SUITE_P(Sides, SideFlash,
                         testing::Values(FlashCase{"FromTheLeft", 1, "ByAtkingLeft"},
                                         FlashCase{"FromTheRight", 2, "ByAtkingRight"},
                                         FlashCase{"FrontalIsNoSide", 0, nullptr},
                                         FlashCase{"UnknownSide", 3, nullptr}),
                         testing_support::CaseName{});

TEST_F(BattleHud, TheDeathOverlayShowsAtZeroHealthOrBelowAndGoesWithTheRevive) {
  EnterBattle();
  Player().hp = -99;
  EventManager::Call(EventNames::OnChangePlayerHP, Player().hpDesc());
  EXPECT_TRUE(Shown("ByAtking"));
  EXPECT_EQ(Text("HPT"), "-99/1");
  // The label shows the raw negative number, while the bar stops at empty.
  EXPECT_FLOAT_EQ(Fill("HPProcess"), 0);
  Player().hp = 1;
  EventManager::Call(EventNames::OnChangePlayerHP, Player().hpDesc());
  EXPECT_FALSE(Shown("ByAtking"));
  EXPECT_EQ(Text("HPT"), "1/1");
}

TEST_F(BattleHud, PauseStopsTheRunAndTimeAndContinueResumesEvenBeforeTheStart) {
  EnterBattle();
  Hud().OnBtnSuspendClick();
  EXPECT_TRUE(Shown("GroupSuspend"));
  EXPECT_EQ(engine->GetTime().timeScale, 0);
  StepSeconds(1);
  EXPECT_EQ(Body().Position().z, 0);
  Hud().OnBtnContinueClick();
  EXPECT_FALSE(Shown("GroupSuspend"));
  EXPECT_EQ(engine->GetTime().timeScale, 1);
  EXPECT_TRUE(Player().IsStart()) << "the run resumes though Start was never pressed";
  EXPECT_TRUE(Shown("StartBtn")) << "and the start button stays";
  StepSeconds(1);
  // The run covers five units a second. The tolerance is a little more than one step's movement,
  // 5/60 or about 0.083.
  EXPECT_NEAR(Body().Position().z, 5, 0.1f);
}

// A lesson's panel shows over a running battle: it must hide none of the buttons beside it.
// (The start button is away while a lesson shows.)
TEST_F(BattleHud, TheLessonPanelsCoverNoneOfTheButtons) {
  EnterBattle();
  struct Box {
    float left, bottom, right, top;
  };
  auto box = [&](const char* name) {
    const auto* rect = Node(name).GetComponent<platform::widgets::RectTransform>();
    EXPECT_TRUE(rect->IsLaidOut()) << name;
    const auto c = rect->ScreenCorners();
    // Corners 0 and 2 lie opposite each other. Taking the smaller and larger of each coordinate
    // keeps left below right and bottom below top, whatever order the corners come in.
    return Box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
  };
  for (const char* lesson : {"NewUserShoot", "NewUserMove"}) {
    Node(lesson).SetActive(true);
    // The panel has only just been switched on, so a step is run to lay it out before its corners
    // are read.
    StepOnce();
    const Box panel = box(lesson);
    for (const char* button : {"ReloadBtn", "KillBtn", "ShootBtn", "MoveBtn", "btnSuspend", "btnBack"}) {
      const Box b = box(button);
      // Two boxes are apart when one lies wholly to one side of the other on either axis. Touching
      // edges count as apart: a panel ending at 200 and a button starting at 200 do not overlap.
      const bool apart = b.right <= panel.left || b.left >= panel.right || b.top <= panel.bottom || b.bottom >= panel.top;
      EXPECT_TRUE(apart) << lesson << " covers " << button << " (panel " << panel.bottom << ".." << panel.top
                         << ", button " << b.bottom << ".." << b.top << ")";
    }
    // Hidden again, so that the next lesson is measured alone.
    Node(lesson).SetActive(false);
  }
}

TEST_F(BattleHud, GoldAndLevelProgressFollowTheirEvents) {
  EnterBattle();
  // No event is sent by hand here, so the label must follow from the change of gold itself.
  economy::GameManager::Instance().Cost(core::ItemType::gold, 2500, false);
  EXPECT_EQ(Text("lblGoldNum"), "2.50K");
  Player().StartRun();
  StepSeconds(2);
  EventManager::Call(EventNames::OnRefreshLevelProcess, 0);
  // Without this check, an empty bar and a progress of zero would agree and prove nothing.
  EXPECT_GT(Fill("LevelProcess"), 0);
  EXPECT_FLOAT_EQ(Fill("LevelProcess"), Player().LevelProcess());
}

TEST(BattleHudRules, LowAmmunitionIsBelowSixAndTheReloadBarIsTheShareOfTheReloadTime) {
  EXPECT_FALSE(battle::BattleHudRules::IsLowAmmo(6));
  EXPECT_TRUE(battle::BattleHudRules::IsLowAmmo(5));
  EXPECT_TRUE(battle::BattleHudRules::IsLowAmmo(0));
  EXPECT_FLOAT_EQ(battle::BattleHudRules::ReloadFill(0.5f, 2), 0.25f);
  EXPECT_FLOAT_EQ(battle::BattleHudRules::ReloadFill(2, 2), 1);
  EXPECT_FLOAT_EQ(battle::BattleHudRules::ReloadFill(0.3f, 0), 1) << "no reload time: full at once";
}

}  // namespace
}  // namespace battle_test
