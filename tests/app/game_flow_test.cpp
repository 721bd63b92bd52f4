// The flow of a launch against the app's own stand-ins for screens, guide and player.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/sdk_manager.h"
#include "app/app_screens.h"
#include "app/game_app.h"
#include "app/game_installer.h"
#include "battle/player_ctrl.h"
#include "battle/scene_type.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/game_session.h"
#include "core/player_data.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "platform/prefs.h"
#include "platform/publisher_sdk.h"
#include "platform/scene.h"
#include "screens/offline_ui.h"
#include "support/engine_fixture.h"
#include "ui/ui_manager.h"

namespace {

using core::GameState;
using core::ItemType;
using economy::GameManager;

// Puts the full game on the fixture's engine. Stored values have to be set before Launch, since
// the launch decides from them where the player begins.
class GameStart : public testing_support::EngineFixture {
 protected:
  GameStart() { core::GameSession::Reset(); }
  // The engine goes first and the game's global state after it, the same order the crash test uses
  // before it launches again.
  void TearDown() override {
    engine.reset();
    app::ResetGame();
  }

  void Launch() {
    app::InstallGame(*engine);
    app::StartGame(*engine);
  }
  // Steps until the state is reached, at most `seconds` of frames.
  bool StepUntil(GameState state, int seconds = 5) {
    // The state is tested before each frame, so nothing runs if it already holds. The default
    // limit is 300 frames, and running out of them returns false.
    for (int i = 0; i < seconds * 60 && Game().gState != state; ++i) Step();
    return Game().gState == state;
  }
  // Frames are 1/60 s, and adding 0.5 rounds to the nearest whole frame instead of cutting down;
  // 90 seconds are 5400 frames.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

  GameManager& Game() { return GameManager::Instance(); }
  app::AppScreens& Popups() { return engine->Service<app::AppScreens>(); }
  std::vector<std::string> Screens() { return ui::UIManager::Instance().OpenScreenNames(); }
  double Gold() { return Game().GetItemNum(ItemType::gold, 0); }
  platform::Prefs& Prefs() { return engine->GetPrefs(); }

  // A returning player whose guide is done, with two level-3 guns on the board.
  void ReturningPlayerWithGuns() {
    Prefs().SetInt("NewUserGuide_0", 1);
    Prefs().SetInt("NewUserGuide_3", 1);
    Prefs().SetInt("ElementGrid_1", 3);
    Prefs().SetInt("ElementGrid_2", 3);
  }

  // Looks only at the top-level nodes of the active and the persistent scene. A node that survived
  // a load next to a newly loaded copy is therefore counted twice.
  int NodesNamed(const std::string& name) {
    int count = 0;
    auto& scenes = engine->GetScenes();
    for (platform::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
      for (std::size_t i = 0; i < scene->RootCount(); ++i)
        if (scene->Root(i)->Name() == name) ++count;
    return count;
  }
};

TEST_F(GameStart, AFirstStartWithAnEmptyStoreEntersTheGuidedBattleAndSpendsOneEnergy) {
  Launch();
  ASSERT_TRUE(StepUntil(GameState::Battle));
  EXPECT_EQ(engine->GetScenes().ActiveScene().Name(), "Battle") << "level 1 plays the day scene";
  // A full store is 10, as the returning player's test shows, so 9 means the guided battle took
  // exactly one.
  EXPECT_EQ(Game().GetItemNum(ItemType::Energy, 0), 9);
  EXPECT_EQ(Screens(), std::vector<std::string>{"BattleUI"});
  ASSERT_NE(ads::SDKManager::Instance(), nullptr);
  EXPECT_EQ(ads::SDKManager::Instance()->GetNode().Name(), "SDKManager");
  // The quest start reaches the publisher bridge: level 1, type "main", no id, name "Level".
  const nlohmann::json calls = engine->Service<platform::PublisherSdk>().LastCalls(50);
  const auto begin =
      std::find_if(calls.begin(), calls.end(), [](const nlohmann::json& c) { return c["call"] == "logQuestBegin"; });
  ASSERT_NE(begin, calls.end()) << calls.dump();
  // The list is compared whole, so the order, the type names and the two closing zeros are all
  // part of what the bridge must receive.
  EXPECT_EQ((*begin)["args"], nlohmann::json::parse(R"([{"type":"int","value":1},{"type":"String","value":"main"},
      {"type":"String","value":""},{"type":"String","value":"Level"},{"type":"int","value":0},{"type":"int","value":0}])"));
}

TEST_F(GameStart, AReturningPlayerStartsOnTheBoardAtOnce) {
  Prefs().SetInt("NewUserGuide_0", 1);
  Launch();
  Step();
  EXPECT_EQ(Game().gState, GameState::Merge);
  // Guide step 1 is still due: its overlay frames the buy button above the board.
  EXPECT_EQ(Screens(), (std::vector<std::string>{"NewUserUI", "MainUI"}));
  EXPECT_EQ(engine->GetScenes().ActiveScene().Name(), "Start");
  EXPECT_EQ(Game().GetItemNum(ItemType::Energy, 0), 10);
}

TEST_F(GameStart, TheApplicationNodesSurviveSceneLoads) {
  Prefs().SetInt("NewUserGuide_0", 1);
  Launch();
  Step();
  Game().StartBattle(true);
  ASSERT_TRUE(StepUntil(GameState::Battle));
  app::GameApp* gameApp = app::GameApp::Instance();
  ASSERT_NE(gameApp, nullptr);
  EXPECT_TRUE(gameApp->uiCamera && gameApp->uiRoot && gameApp->eventSystem);
  // Entering the battle replaced the active scene, so these objects are still valid only because
  // they live outside it. The counts of 1 also rule out a second copy made by the load.
  EXPECT_EQ(ui::UIManager::Instance().Root(), gameApp->uiRoot.Get());
  EXPECT_EQ(NodesNamed("SDKManager"), 1);
  EXPECT_EQ(NodesNamed("SoundManager"), 1);
}

TEST_F(GameStart, AGameAppArrivingWithAReloadedFirstSceneRemovesItselfAndItsCamera) {
  Prefs().SetInt("NewUserGuide_0", 1);
  Launch();
  Step(3);
  app::GameApp* first = app::GameApp::Instance();
  // Loading the first scene again brings another GameApp with its own camera. The three frames
  // after it give that copy time to arrive and remove itself, and the first instance must remain
  // the same object.
  engine->GetScenes().LoadScene("Start");
  Step(3);
  EXPECT_EQ(app::GameApp::Instance(), first);
  EXPECT_EQ(NodesNamed("GameApp"), 1);
  EXPECT_EQ(NodesNamed("UICamera"), 1);
  EXPECT_EQ(Game().gState, GameState::Merge) << "the copy enters no state";
}

TEST_F(GameStart, TheTickRunsEverySecondOfScaledTimeFromOneFrameAfterTheStart) {
  Prefs().SetInt("NewUserGuide_0", 1);
  Launch();
  // Records the number sent with each tick, so the test can check both how many came and what the
  // first one carried.
  struct Probe {
    void On(const core::EventData& d) { seen.push_back(d.As<int>()); }
    std::vector<int> seen;
  } probe;
  core::EventManager::Add(core::EventNames::OnRefreshAutoMergeTime, core::EVENT(&probe, &Probe::On));
  // Two frames are too short for a tick. One more second brings the first and three more bring the
  // total to 4.
  Step(2);
  EXPECT_TRUE(probe.seen.empty());
  StepSeconds(1);
  EXPECT_EQ(probe.seen, std::vector<int>{0}) << "the first tick 1 s after the routine starts, with 0";
  StepSeconds(3);
  EXPECT_EQ(probe.seen.size(), 4u);

  // Frames go on running for 5 seconds, but scaled time stands still, so the count may not move.
  engine->GetTime().timeScale = 0;
  StepSeconds(5);
  EXPECT_EQ(probe.seen.size(), 4u) << "a paused battle freezes the tick";
  // The handler points at a local variable, so it has to be removed before the test returns, with
  // the same object and method it was added with.
  core::EventManager::Remove(core::EventNames::OnRefreshAutoMergeTime, core::EVENT(&probe, &Probe::On));
}

TEST_F(GameStart, StartingABattleWithoutEnergyOpensTheEnergyOfferAndStaysOnTheBoard) {
  Prefs().SetInt("NewUserGuide_0", 1);
  Prefs().SetInt("NewUserGuide_3", 1);  // the guide is finished: no overlay
  // The amount is stored as text, not as an int. With zero energy the battle must be refused, and
  // the half second of frames afterwards shows that no delayed scene change follows.
  Prefs().SetString("Item_Energy", "0");
  Launch();
  Step();
  Game().StartBattle(true);
  Step(30);
  EXPECT_EQ(Game().gState, GameState::Merge);
  EXPECT_EQ(Screens(), (std::vector<std::string>{"AddEnergyUI", "MainUI"}));
}

TEST_F(GameStart, PauseAndResumeInABattlePayTheBattleBeforeThePauseAndTheRestOnReturn) {
  ReturningPlayerWithGuns();
  Launch();
  Step();
  const double secGold = Game().LvlDM().secGold();
  ASSERT_GT(secGold, 0);
  Game().StartBattle(true);
  ASSERT_TRUE(StepUntil(GameState::Battle));

  StepSeconds(90);
  engine->DeliverPause(true);
  // Moves the clock by an hour without running a frame. Had the pause been paid, the total would
  // be 3600 times secGold higher, far beyond the tolerance of a tenth of a second's gold.
  Clock().Advance(3600);
  engine->DeliverPause(false);
  auto* offline = ui::UIManager::Instance().GetUI<screens::OfflineUI>();
  ASSERT_TRUE(offline && offline->GetNode().ActiveInHierarchy()) << "90 s of battle is worth the popup";
  EXPECT_NEAR(offline->Total(), 90 * secGold, secGold * 0.1) << "the pause itself earns nothing";
  EXPECT_EQ(Screens().front(), "OfflineUI");
  EXPECT_EQ(Game().gState, GameState::Battle);

  StepSeconds(45);
  // Taken just before the battle ends, so the difference below holds only what the ending pays.
  // Only the 45 seconds since the resume are due, plus about 0.6 s of loading; the 90 seconds
  // before the pause belong to the popup.
  const double gold = Gold();
  Game().SetBattleResult(1);
  EXPECT_EQ(Screens().front(), "BattleEndUI");
  Popups().CloseBattleEndUI();
  ASSERT_TRUE(StepUntil(GameState::Merge));
  EXPECT_EQ(engine->GetScenes().ActiveScene().Name(), "Main");
  EXPECT_EQ(Screens(), std::vector<std::string>{"MainUI"});
  // The loading screen's bar (at least half a second, then 0.1 s) still counts as battle time.
  EXPECT_NEAR(Gold() - gold, 45.6 * secGold, secGold * 0.2) << "the battle after the resume, paid at once";
  EXPECT_EQ(core::PlayerData::GetInt("CurLevel", 0), 2);
}

TEST_F(GameStart, QuitStoresWhatAPauseStoresAndAPauseAfterItKeepsTheQuitMoment) {
  Prefs().SetInt("NewUserGuide_0", 1);
  Launch();
  Step(2);
  Game().UnlockAutoMergeTime();
  engine->DeliverQuit();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "OnApplicationQuit"));
  const std::string stamp = Prefs().GetString("OnGamePauseTime");
  EXPECT_FALSE(stamp.empty());
  // No full second passes between the unlock and the quit, so the stored timer still has its
  // starting value. The fallback of -1 would reveal a value that was never written.
  EXPECT_EQ(Prefs().GetInt("AutoMergeTime", -1), core::DataConfig::AutoMergeTime);
  // With the clock 30 seconds on, a pause that stored its own moment would change the stamp.
  Clock().Advance(30);
  engine->DeliverPause(true);
  EXPECT_EQ(Prefs().GetString("OnGamePauseTime"), stamp);
}

TEST_F(GameStart, ARelaunchAfterACrashResumesTheTimersAndTheGunBox) {
  Launch();  // the guided battle: energy 9, so the counter runs
  ASSERT_TRUE(StepUntil(GameState::Battle));
  Game().UnlockAutoMergeTime();
  Game().SaveBoxData(2);
  StepSeconds(20);
  const int counter = Game().RunEnergyTime();
  const int autoMerge = Game().AutoMergeTime();
  // The counter must be well above zero, or it could run out and start again, and the comparison
  // after the relaunch would prove nothing.
  ASSERT_GT(counter, 10);

  // Neither the quit nor the pause handler runs, so what the relaunch finds must have been stored
  // while the battle was going on.
  engine.reset();  // killed: no quit, no pause
  app::ResetGame();
  Reset();
  Launch();
  // One frame is less than a tick, so both timers can be compared exactly with their values before
  // the crash.
  Step();

  EXPECT_EQ(Game().RunEnergyTime(), counter);
  EXPECT_EQ(Game().AutoMergeTime(), autoMerge);
  EXPECT_EQ(Game().gunBox(), (std::vector<int>{1, 1}));
}

TEST_F(GameStart, TheGamesScreensOpenOnTopAndCloseAllSparesTheHudAndTheLoadingScreen) {
  Prefs().SetInt("NewUserGuide_0", 1);
  Prefs().SetInt("NewUserGuide_3", 1);  // the guide is finished: no overlay
  Launch();
  Step();
  ui::UIManager& screens = ui::UIManager::Instance();
  screens.Open("AddEnergyUI");
  // The board is already open; opening it again moves it above the energy offer and does not list
  // it twice.
  screens.Open("MainUI");
  EXPECT_EQ(Screens(), (std::vector<std::string>{"MainUI", "AddEnergyUI"}));
  screens.Open("BattleUI");
  EXPECT_EQ(Screens(), std::vector<std::string>{"BattleUI"}) << "the HUD hides the rest";
  screens.Open("BattleEndUI");
  screens.Open("LoadingSceneUI");
  // The battle result is missing from the list: opening the loading screen took it away, and the
  // HUD stayed.
  EXPECT_EQ(Screens(), (std::vector<std::string>{"LoadingSceneUI", "BattleUI"}));
  ui::UIManager::ShowTips("no position !");
  screens.CloseAll();
  EXPECT_EQ(Screens(), (std::vector<std::string>{"LoadingSceneUI", "BattleUI"}));
}

// Shares the fixture but never launches the game; the tests work on the naming function and the
// player object directly.
class SceneVariant : public GameStart {};

TEST_F(SceneVariant, BattleScenesAreNamedByVariant) {
  EXPECT_EQ(battle::BattleSceneNameOf(battle::SceneType::Day), "Battle");
  EXPECT_EQ(battle::BattleSceneNameOf(battle::SceneType::DongTian), "Battle4");
  EXPECT_EQ(battle::BattleSceneNameOf(battle::SceneType::BangWan), "Battle5");
}

TEST_F(SceneVariant, ALevelsListedVariantsAreDrawnAndAnEmptyListDrawsAny) {
  Prefs().SetInt("CurLevel", 6);  // "0,1"
  battle::PlayerCtrl& player = *battle::PlayerCtrl::Instance();
  std::set<int> drawn;
  // If both variants are equally likely, the chance of 60 draws missing one is about 2 in 2^60, so
  // the exact set can be expected without fixing the seed.
  for (int i = 0; i < 60; ++i) {
    player.RandSceneType();
    drawn.insert(static_cast<int>(player.indexScene));
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1}));

  core::GameSession::Reset();
  Prefs().SetInt("CurLevel", 71);  // no list
  // Emptied so that variants 0 and 1 must be drawn again for this level. Five variants need more
  // draws than two: with equal chances, 200 draws miss one about twice in 10^19 runs.
  drawn.clear();
  for (int i = 0; i < 200; ++i) {
    player.RandSceneType();
    drawn.insert(static_cast<int>(player.indexScene));
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
