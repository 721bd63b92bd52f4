/*
 * Drives the loading screen over scene loads that can be held back, and checks the bar, the
 * percentage and the completion action frame by frame. Start opens the screen, begins loading
 * "Next" and hands the operation to the screen; the frames stepped afterwards move both on. The
 * first battle load also fills the enemy pool, which outlives that load, so a second one behaves
 * differently.
 */
#include "screens/loading_scene_ui.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/pool_manager.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/register_screens.h"
#include "support/screen_fixture.h"
#include "ui/pending_screen.h"
#include "ui/ui_manager.h"

namespace {

using screens::LoadingSceneUI;

class Loading : public testing_support::ScreenFixture {
 protected:
  Loading() {
    screens::RegisterScreens(Manager());
    engine->GetScenes().Register("First", [](platform::Scene&) {});
    engine->GetScenes().Register("Next", [](platform::Scene&) {});
    engine->GetScenes().LoadSceneNow("First");
  }

  // Opens the loading screen and starts a load of "Next"; `hold` keeps the scene out.
  LoadingSceneUI* Start(bool isBattle, bool hold = false) {
    LoadingSceneUI* screen = Manager().Open<LoadingSceneUI>();
    op = engine->GetScenes().LoadSceneAsync("Next");
    // Set before any frame runs, or the scene could come in before the hold takes effect. A held
    // load stops at a progress of 0.9.
    op->allowSceneActivation = !hold;
    screen->StartLoading(
        op, [this] { ++completed; }, isBattle);
    return screen;
  }
  std::string Percent(LoadingSceneUI* s) {
    return s->GetNode().FindInDescendants("ProcessText")->GetComponent<platform::widgets::Text>()->text;
  }
  float Fill(LoadingSceneUI* s, const char* node) {
    return s->GetNode().FindInDescendants(node)->GetComponent<platform::widgets::Image>()->FillAmount();
  }
  // An enemy with five look variants under its first child.
  void WriteEnemy() {
    // Only the first look starts active, so any other look seen active later was switched on while
    // the pool was filled.
    nlohmann::json looks = nlohmann::json::array();
    for (int i = 0; i < 5; ++i) looks.push_back({{"name", "Look" + std::to_string(i)}, {"active", i == 0}});
    WriteResource("Prefabs/Enemy/Enemy1",
                  {{"name", "Enemy1"}, {"children", {{{"name", "Looks"}, {"children", looks}}}}});
  }

  std::shared_ptr<platform::AsyncOperation> op;
  int completed = 0;
};

TEST_F(Loading, AHeldLoadHoldsTheBarAtTheScenesProgressUntilTheSceneComesIn) {
  LoadingSceneUI* screen = Start(false, true);
  Step(120);
  EXPECT_FLOAT_EQ(screen->Shown(), 0.9f);
  EXPECT_EQ(Percent(screen), "(90%)");
  EXPECT_FLOAT_EQ(Fill(screen, "Process"), 0.9f);
  EXPECT_FLOAT_EQ(Fill(screen, "MapIconCircle"), 0.9f);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(engine->GetScenes().ActiveScene().Name(), "First");

  op->allowSceneActivation = true;
  // The bar has 0.1 left and rises by at most 2/60 a frame, so it is full after about 3 of these 5
  // frames. The wait of 0.1 s, 6 frames, is then still running, and the next 6 frames finish it.
  Step(5);
  EXPECT_EQ(engine->GetScenes().ActiveScene().Name(), "Next");
  EXPECT_FLOAT_EQ(screen->Shown(), 1.0f);
  EXPECT_EQ(Percent(screen), "(100%)");
  EXPECT_EQ(completed, 0) << "0.1 s at full before closing";
  Step(6);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(screen->GetNode().ActiveSelf());
  Step(60);
  EXPECT_EQ(completed, 1) << "the action runs once";
}

TEST_F(Loading, AnInstantLoadStillShowsTheBarRisingOverHalfASecond) {
  // The scene is ready after one frame, so what holds the bar back is its own speed limit: 30
  // frames of 2/60 make a full bar.
  engine->GetScenes().SetLoadFrames(1);
  LoadingSceneUI* screen = Start(false);
  float last = screen->Shown();
  for (int frame = 1; frame <= 30; ++frame) {
    Step();
    EXPECT_LE(screen->Shown() - last, 2.0f / 60 + 1e-5f) << "frame " << frame;
    last = screen->Shown();
  }
  EXPECT_LT(screen->Shown(), 1.0f + 1e-6f);
  Step(2);
  EXPECT_FLOAT_EQ(screen->Shown(), 1.0f);
}

TEST_F(Loading, TheFirstBattleLoadStopsAtFortyPercentUntilTheSceneIsInThenFillsTheEnemyPool) {
  WriteEnemy();
  LoadingSceneUI* screen = Start(true, true);
  Step(120);
  // In the first battle load the scene counts for 40 percent of the bar and the pool for the rest,
  // so a held scene shows 0.9 * 0.4 = 0.36.
  EXPECT_FLOAT_EQ(screen->Shown(), 0.9f * 0.4f);
  EXPECT_EQ(Percent(screen), "(36%)");
  EXPECT_FALSE(screen->IsStartPreLoad());

  op->allowSceneActivation = true;
  Step(3);
  EXPECT_TRUE(screen->IsStartPreLoad());
  // The pool is filled over several frames, so after three of them some of the 20 enemies are out,
  // but not all.
  int taken = screen->PreLoadEnemyNum();
  EXPECT_GT(taken, 0);
  EXPECT_LT(taken, 20);
  // Enemies taken so far stay active and go back together later; returning each at once would let
  // the pool hand out the same one again.
  EXPECT_EQ(core::PoolManager::Instance().ActiveCount("Enemy1"), static_cast<std::size_t>(taken));
  // The bar may not run ahead of the pool: with 10 of 20 taken its limit is 0.4 + 0.5 * 0.6 = 0.7.
  EXPECT_LE(screen->Shown(), 0.4f + taken / 20.0f * 0.6f + 1e-5f);

  Step(40);
  EXPECT_EQ(screen->PreLoadEnemyNum(), 20);
  EXPECT_EQ(core::PoolManager::Instance().IdleCount("Enemy1"), 20u) << "all returned, ready for the battle";
  EXPECT_EQ(completed, 1);
}

TEST_F(Loading, EachPooledEnemyShowsExactlyOneLookVariantAndChildZeroIsLeftAlone) {
  WriteEnemy();
  Start(true);
  Step(60);
  ASSERT_EQ(core::PoolManager::Instance().IdleCount("Enemy1"), 20u);
  std::set<int> picked;
  platform::Node* parent = core::PoolManager::Instance().PoolParent();
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    platform::Node* looks = parent->Child(i)->Child(0);
    EXPECT_TRUE(looks->Child(0)->ActiveSelf());
    int shown = 0;
    // Counting starts at 1 because look 0 stays on for every enemy; among the other four exactly
    // one is active.
    for (int v = 1; v < 5; ++v)
      if (looks->Child(static_cast<std::size_t>(v))->ActiveSelf()) {
        ++shown;
        picked.insert(v);
      }
    EXPECT_EQ(shown, 1);
  }
  EXPECT_GT(picked.size(), 1u) << "drawn, not fixed";
}

TEST_F(Loading, LaterBattleLoadsFollowTheSceneAlone) {
  // This load fills the pool and has to complete first; the second battle load then shows 0.9
  // where the first would stop at 0.36.
  Start(true);
  Step(60);
  ASSERT_EQ(completed, 1);
  LoadingSceneUI* screen = Start(true, true);
  Step(120);
  EXPECT_FLOAT_EQ(screen->Shown(), 0.9f) << "no pool share any more";
}

TEST_F(Loading, TheShippedEnemyFillsThePoolAndTheBarStillFills) {
  LoadingSceneUI* screen = Start(true);
  Step(60);
  EXPECT_EQ(screen->PreLoadEnemyNum(), 20);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 0u);
  EXPECT_EQ(core::PoolManager::Instance().IdleCount("Enemy1"), 20u) << "ready for the battle";
}

TEST_F(Loading, TheBarRunsOnRealTimeSoAPausedGameStillLoads) {
  // Scaled time stands still at 0, so a bar driven by it would never fill and the action would not
  // run.
  engine->GetTime().timeScale = 0;
  Start(false);
  Step(60);
  EXPECT_EQ(completed, 1);
}

TEST_F(Loading, ThePercentageDropsTheFraction) {
  LoadingSceneUI* screen = Manager().Open<LoadingSceneUI>();
  const std::vector<std::pair<float, const char*>> cases = {
      {0.0f, "(0%)"}, {0.29f, "(29%)"}, {0.505f, "(50%)"}, {0.999f, "(99%)"}, {1.0f, "(100%)"}};
  for (const auto& [p, text] : cases) {
    screen->SetProcess(p);
    EXPECT_EQ(Percent(screen), text) << p;
  }
}

// Stands for the battle HUD: a screen CloseAll spares.
struct KeptScreen final : ui::UIBase {
  bool IsKeptByCloseAll() const override { return true; }
};

TEST_F(Loading, OpeningItHidesEveryOtherScreenButTheBattleHud) {
  Manager().RegisterScreen(
      "BattleUI", [](platform::Node& n) -> ui::UIBase* { return n.AddComponent<KeptScreen>(); },
      ui::PendingScreen::Layout);
  ui::PendingScreen::Register(Manager(), "MainUI");
  Manager().Open("BattleUI");
  Manager().Open("MainUI");
  ui::UIBase* main = Manager().GetUI("MainUI");
  Manager().Open<LoadingSceneUI>();
  // The names come topmost first. Opening the loading screen hides MainUI, and the CloseAll below
  // spares the loading screen as well as the kept one.
  EXPECT_EQ(Manager().OpenScreenNames(), (std::vector<std::string>{"LoadingSceneUI", "BattleUI"}));
  EXPECT_FALSE(main->GetNode().ActiveSelf());
  Manager().CloseAll();
  EXPECT_EQ(Manager().OpenScreenNames(), (std::vector<std::string>{"LoadingSceneUI", "BattleUI"}));
}

}  // namespace
