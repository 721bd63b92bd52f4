/*
 * Drives GameManager through its one-second tick, pause and resume, its state changes and the end
 * of a battle. Ticks come from RunUpdateSec and absent time from Clock().Advance, which the tests
 * call separately, so live counting and settling an absence can be told apart. Results are read
 * from the item counts, the stored player data, the events and the recorded hook calls. Where a
 * scene has to load, the test ends the load itself through the stored callback.
 */
#include <gtest/gtest.h>

#include "core/event_names.h"
#include "core/player_data.h"
#include "economy/level_data_module.h"
#include "economy/quest_log.h"
#include "economy/task_data_module.h"
#include "game_manager_fixture.h"
#include "platform/scene_manager.h"

namespace {

using core::DataConfig;
using core::GameState;
using core::ItemType;
using core::PlayerData;
using economy::LevelDataModule;
using economy::TaskDataModule;
using economy_test::EventProbe;
using economy_test::GameManagerTest;
using economy_test::Level;
using economy_test::TableFile;
using economy_test::TablePath;
using economy_test::Task;

class GameFlow : public GameManagerTest {
 protected:
  GameFlow() {
    // The scenes are registered with builders that add nothing, so loading "Main" or "Battle" by
    // name finds a scene to load.
    for (const char* scene : {"Main", "Battle"}) engine->GetScenes().Register(scene, [](platform::Scene&) {});
  }
};

// --- the tick

TEST_F(GameFlow, TheTickAnnouncesTheAutoMergeTimeEverySecondAlsoWhenItIsZero) {
  EventProbe refresh(core::EventNames::OnRefreshAutoMergeTime);
  Game().RunUpdateSec();
  Game().RunUpdateSec();
  ASSERT_EQ(refresh.data.size(), 2u);
  EXPECT_EQ(refresh.data[0].As<int>(), 0);
  EXPECT_EQ(refresh.data[1].As<int>(), 0);
}

TEST_F(GameFlow, TheTickCountsTheBoostsDownAndStoresThem) {
  Game().UnlockAutoMergeTime();
  Board().ChangeDoubleIncomeTime(2);
  EventProbe autoMerge(core::EventNames::OnRefreshAutoMergeTime);
  EventProbe income(core::EventNames::OnRefreshIncomeTime);

  Game().RunUpdateSec();
  EXPECT_EQ(Game().AutoMergeTime(), DataConfig::AutoMergeTime - 1);
  // The stored value is checked besides the one in memory; the -1 fallback would show a key that
  // was not written.
  EXPECT_EQ(PlayerData::GetInt("AutoMergeTime", -1), DataConfig::AutoMergeTime - 1);
  EXPECT_EQ(autoMerge.data.back().As<int>(), DataConfig::AutoMergeTime - 1);
  EXPECT_EQ(Board().doubleIncomeTime(), 1);
  EXPECT_EQ(income.data.back().As<int>(), 1);

  // The first of these ticks takes the boost from 1 to 0, the second must not take it to -1.
  Game().RunUpdateSec();
  Game().RunUpdateSec();
  EXPECT_EQ(Board().doubleIncomeTime(), 0) << "the boost stops at 0";
}

TEST_F(GameFlow, EnergyAtTheCapKeepsTheCounterAndCountingResumesBelowIt) {
  // With false as last argument Cost sets the count instead of adding. 9 is one below the cap, so
  // the energy counter runs.
  Game().Cost(ItemType::Energy, 9, false);
  for (int i = 0; i < 5; ++i) Game().RunUpdateSec();
  EXPECT_EQ(Game().RunEnergyTime(), 5);

  Game().Cost(ItemType::Energy, DataConfig::MaxEnergyNum, false);
  for (int i = 0; i < 50; ++i) Game().RunUpdateSec();
  EXPECT_EQ(Game().RunEnergyTime(), 5) << "at the cap the counter holds";

  // With true Cost adds, so -1 spends one energy. The counter then goes on from 5 to 6 and does
  // not start over.
  Game().Cost(ItemType::Energy, -1, true);
  Game().RunUpdateSec();
  EXPECT_EQ(Game().RunEnergyTime(), 6);
  EXPECT_EQ(PlayerData::GetInt("EnergyRunTime", -1), 6);
}

TEST_F(GameFlow, TheTickGrantsOneEnergyEveryRecoveryInterval) {
  Game().Cost(ItemType::Energy, 3, false);
  // Stops one tick short of the interval, so that the next tick alone brings the energy and sets
  // the counter back to 0.
  for (int i = 0; i < DataConfig::EnergyRecoveryInteral - 1; ++i) Game().RunUpdateSec();
  EXPECT_EQ(Energy(), 3);
  Game().RunUpdateSec();
  EXPECT_EQ(Energy(), 4);
  EXPECT_EQ(Game().RunEnergyTime(), 0);
}

// --- pause and resume

TEST_F(GameFlow, PauseAndResumeAreIgnoredBeforeTheFirstState) {
  // The game is still Idle here: a pause must store nothing and a resume must open nothing.
  Game().OnPause(true);
  EXPECT_FALSE(PlayerData::HasKey("OnGamePauseTime"));
  EXPECT_FALSE(PlayerData::HasKey("EnergyRunTime"));
  Game().OnPause(false);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{});
}

TEST_F(GameFlow, APauseStoresTheStampAndTheTimers) {
  BoardEarning(0, "1");
  Game().gState = GameState::Merge;
  // Energy has to be below the cap, or the tick that follows would leave the counter at 0.
  Game().Cost(ItemType::Energy, 5, false);
  Game().RunUpdateSec();
  Game().UnlockAutoMergeTime();
  Game().SaveBoxData(2);

  Game().OnPause(true);

  EXPECT_EQ(PlayerData::GetTimeStamp("OnGamePauseTime", 0), engine->GetClock().NowTicks());
  EXPECT_EQ(PlayerData::GetInt("EnergyRunTime", -1), 1);
  EXPECT_EQ(PlayerData::GetInt("AutoMergeTime", -1), DataConfig::AutoMergeTime);
  EXPECT_EQ(PlayerData::GetString("GunBoxData"), "1|1");
}

TEST_F(GameFlow, ASecondPauseWithoutAResumeKeepsTheFirstPausesValues) {
  Game().gState = GameState::Merge;
  Game().OnPause(true);
  const std::int64_t first = PlayerData::GetTimeStamp("OnGamePauseTime", 0);
  Clock().Advance(500);
  Game().OnPause(true);  // e.g. quit after pause
  EXPECT_EQ(PlayerData::GetTimeStamp("OnGamePauseTime", 0), first);

  Clock().Advance(100);
  Game().OnPause(false);
  // The resume removes the stamp, so the same absence cannot be settled a second time.
  EXPECT_FALSE(PlayerData::HasKey("OnGamePauseTime"));
}

TEST_F(GameFlow, TheAbsenceRunsFromTheFirstOfTwoPauses) {
  BoardEarning(1, "10");
  Game().gState = GameState::Merge;
  Game().OnPause(true);
  Clock().Advance(20);
  Game().OnPause(true);
  Clock().Advance(20);
  const double before = Gold();
  Game().OnPause(false);
  // Had the second pause replaced the stamp, only 20 s and 200 gold would be paid. The 400 s
  // absence further down is instead offered through ShowOffline.
  EXPECT_DOUBLE_EQ(Gold() - before, 400) << "40 s away at 10 a second, paid at once";
}

TEST_F(GameFlow, TicksWhilePausedCountNothingSoTheResumeCountsThePauseOnce) {
  Game().gState = GameState::Merge;
  Game().Cost(ItemType::Energy, 5, false);
  Game().OnPause(true);
  // Each pass makes one tick and moves the clock one second. If the ticks counted during the pause
  // as well, the resume would bring the counter to 200 instead of 100.
  for (int i = 0; i < 100; ++i) {
    Game().RunUpdateSec();
    Clock().Advance(1);
  }
  Game().OnPause(false);
  EXPECT_EQ(Game().RunEnergyTime(), 100);
}

TEST_F(GameFlow, AResumeWithoutAPauseSettlesNothing) {
  BoardEarning(1, "10");
  Game().gState = GameState::Merge;
  Game().Cost(ItemType::Energy, 5, false);
  for (int i = 0; i < 7; ++i) Game().RunUpdateSec();
  Game().UnlockAutoMergeTime();
  const double gold = Gold();

  // No pause stamp is stored, so there is no absence to measure: counter, boost and gold stay as
  // they were and no screen opens.
  Game().OnPause(false);

  EXPECT_EQ(Game().RunEnergyTime(), 7);
  EXPECT_EQ(Game().AutoMergeTime(), DataConfig::AutoMergeTime);
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{});
}

TEST_F(GameFlow, AResumeSettlesEnergyAutoMergeAndGoldForTheAbsence) {
  BoardEarning(1, "10");
  Game().gState = GameState::Merge;
  Game().Cost(ItemType::Energy, 5, false);
  Game().UnlockAutoMergeTime();
  Game().OnPause(true);
  Clock().Advance(400);

  Game().OnPause(false);

  // The 400 s hold one full recovery interval and 40 s more: energy goes from 5 to 6 and the
  // counter keeps the remaining 40.
  EXPECT_EQ(Energy(), 6);
  EXPECT_EQ(Game().RunEnergyTime(), 40);
  EXPECT_EQ(Game().AutoMergeTime(), 0);
  // 400 s at 10 a second make 4000, handed to the offline screen as an offer.
  EXPECT_EQ(hooks.offlineGold, 4000.0);
}

TEST_F(GameFlow, AResumeAfterTheClockWentBackwardsGainsAndLosesNothing) {
  BoardEarning(1, "10");
  Game().gState = GameState::Merge;
  Game().Cost(ItemType::Energy, 5, false);
  for (int i = 0; i < 30; ++i) Game().RunUpdateSec();
  Game().UnlockAutoMergeTime();
  const double gold = Gold();
  Game().OnPause(true);
  // Puts the clock an hour before the pause stamp. Taken as it is, an absence of -3600 s would
  // lower the energy counter and lengthen the auto-merge time.
  Clock().Advance(-3600);

  Game().OnPause(false);

  EXPECT_EQ(Game().RunEnergyTime(), 30) << "no energy counter lost";
  EXPECT_EQ(Game().AutoMergeTime(), DataConfig::AutoMergeTime) << "no auto-merge time gained";
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(hooks.offlineGold, std::nullopt);
}

TEST_F(GameFlow, APauseInsideABattlePaysTheBattleBeforeItAndRestartsTheBoardLeaveTime) {
  BoardEarning(1, "10");
  // Entering the battle stores LeaveMergeSceneTime, from which the board's income during the
  // battle is later paid.
  Game().ChangeScene(GameState::Battle);
  Clock().Advance(30);  // battle
  Game().OnPause(true);
  Clock().Advance(1000);  // away
  double gold = Gold();
  Game().OnPause(false);
  EXPECT_DOUBLE_EQ(Gold() - gold, 300) << "the 30 s of battle, not the pause";

  Clock().Advance(45);  // more battle
  gold = Gold();
  Game().ChangeScene(GameState::Merge);
  // The resume moved the leave time forward, so only 45 s are paid here. From the old leave time
  // it would be 30 + 1000 + 45 = 1075 s, or 10750 gold.
  EXPECT_DOUBLE_EQ(Gold() - gold, 450) << "the battle after the resume, on return to the board";
}

// --- states

TEST_F(GameFlow, EnteringABattleSpendsOneEnergyAndOpensTheHud) {
  std::vector<int> quests;
  // The checks run inside the reporter, on each quest event as it is raised. The indices are
  // collected so that the test can also see that exactly one event came.
  economy::QuestLog::Instance().SetReporter(
      [&](int index, economy::QuestStatus status, economy::QuestType type, std::string_view name, std::string_view) {
        EXPECT_EQ(status, economy::QuestStatus::START);
        EXPECT_EQ(type, economy::QuestType::MAIN);
        EXPECT_EQ(name, "Level");
        quests.push_back(index);
      });
  Game().ChangeScene(GameState::Battle);
  EXPECT_EQ(Game().gState, GameState::Battle);
  EXPECT_EQ(Energy(), DataConfig::MaxEnergyNum - 1);
  EXPECT_TRUE(PlayerData::HasKey("LeaveMergeSceneTime"));
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"PlayerCtrl.Init", "Close WeapUI", "Open BattleUI"}));
  EXPECT_EQ(quests, std::vector<int>{1});
}

TEST_F(GameFlow, EnteringABattleWithNoEnergyStaysAtZero) {
  Game().Cost(ItemType::Energy, 0, false);
  Game().ChangeScene(GameState::Battle);
  // The one energy spent on entry is held at 0 and does not leave a count of -1.
  EXPECT_EQ(Energy(), 0);
}

TEST_F(GameFlow, StartingABattleWithoutEnergyOffersEnergyInstead) {
  Game().Cost(ItemType::Energy, 0, false);
  Game().StartBattle(true);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"Open AddEnergyUI"});
  // The energy check comes before the load, so no operation has reached the loading screen.
  EXPECT_EQ(hooks.loading, nullptr);
}

TEST_F(GameFlow, StartingABattleLoadsItsSceneBehindTheLoadingScreen) {
  hooks.battleScene = "Battle";
  Game().StartBattle(true);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"RandSceneType", "Close MainUI", "Open LoadingSceneUI", "CloseAll",
                                                   "StartLoading battle"}));
  ASSERT_NE(hooks.loading, nullptr);
  EXPECT_EQ(Game().gState, GameState::Idle) << "the state changes only once the scene is in";
  hooks.calls.clear();
  // Stands in for the loading screen reporting that it is done. The list was cleared just before,
  // so front() is the first call made after the load.
  hooks.loadingComplete();
  EXPECT_EQ(Game().gState, GameState::Battle);
  EXPECT_EQ(hooks.calls.front(), "CloseAll");
}

TEST_F(GameFlow, TheStartStateSendsANewPlayerIntoTheGuidedBattle) {
  // Energy is also set to 0 below, which shows that the guided battle loads where an ordinary
  // start would offer energy.
  hooks.guideStep0Due = true;
  Game().Cost(ItemType::Energy, 0, false);
  Game().ChangeScene(GameState::Start);
  EXPECT_EQ(hooks.calls.front(), "NewUserUI.Init");
  EXPECT_NE(hooks.loading, nullptr) << "no energy check for the guided battle";
}

TEST_F(GameFlow, TheStartStateSettlesTheStoredTimersAndEntersTheBoard) {
  BoardEarning(1, "1");
  // The fixture has already created the game, so these stored values are picked up after its
  // construction, when the Start state settles them.
  PlayerData::SetInt("EnergyRunTime", 100);
  PlayerData::SetInt("AutoMergeTime", 250);
  PlayerData::SetString("GunBoxData", "2|1");
  PlayerData::SetTimeStamp("OnGamePauseTime", engine->GetClock().NowTicks());
  Game().Cost(ItemType::Energy, 3, false);
  Clock().Advance(200);

  Game().ChangeScene(GameState::Start);

  EXPECT_EQ(Game().gState, GameState::Merge);
  // The 200 s away are added to the stored 100. Auto-merge time goes the other way, 250 - 200 =
  // 50, and one gun earning 1 a second makes the 200 offered below.
  EXPECT_EQ(Game().RunEnergyTime(), 300);
  EXPECT_EQ(Game().AutoMergeTime(), 50);
  EXPECT_EQ(Game().gunBox(), (std::vector<int>{2, 1}));
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"NewUserUI.Init", "Open MainUI", "Open OfflineUI"}));
  EXPECT_EQ(hooks.offlineGold, 200.0);
}

// --- battle results

class BattleResult : public GameFlow {
 protected:
  BattleResult() {
    // Three levels make level 3 the last one. Task 1 has limit 1 and task 2 limit 3, so winning
    // level 1 completes the first and winning level 3 the second.
    AddTables({{TablePath("Level_Item"), TableFile<config::Level_Item>(
                                             {Level(1, 1, "1000", 2), Level(2, 1, "1000", 3), Level(3, 1, "3000", 4)})},
               {TablePath("Task_Item"), TableFile<config::Task_Item>({Task(1, 1, 1, "1.10"), Task(2, 1, 3, "1.10")})}});
    economy::QuestLog::Instance().SetReporter([this](int index, economy::QuestStatus status, economy::QuestType type,
                                                     std::string_view name, std::string_view) {
      // Keeps the main "Level" quests only, so other quest reports do not disturb the comparison.
      if (type == economy::QuestType::MAIN && name == "Level") mainQuests.emplace_back(index, status);
    });
  }
  LevelDataModule& Levels() { return Module<LevelDataModule>(); }
  std::vector<std::pair<int, economy::QuestStatus>> mainQuests;
};

TEST_F(BattleResult, AWinOffersTheRewardByProgressAdvancesTheLevelAndReportsTheTask) {
  hooks.levelProcess = 0.5f;
  Game().SetBattleResult(1);
  ASSERT_TRUE(hooks.battleEnd);
  EXPECT_EQ(hooks.battleEnd->reslut, 1);
  // Half the level done gives half of its 1000 gold, while the 2 diamonds are not scaled.
  EXPECT_DOUBLE_EQ(hooks.battleEnd->gold, 500);
  EXPECT_DOUBLE_EQ(hooks.battleEnd->diamonds, 2);
  EXPECT_EQ(Levels().GetNowLevel(), 2);
  EXPECT_EQ(Module<TaskDataModule>().GetTaskState(1), TaskDataModule::TaskState::Complete);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"PauseRun", "Open BattleEndUI", "InitAnimation"}));
  EXPECT_EQ(mainQuests, (std::vector<std::pair<int, economy::QuestStatus>>{{1, economy::QuestStatus::FINISH}}));
}

TEST_F(BattleResult, WinningTheLastLevelKeepsItAndStillCompletesItsTask) {
  // Two upgrades lead from level 1 to level 3. With no row after it, the win leaves the level at
  // 3.
  Levels().UpgradeLevel();
  Levels().UpgradeLevel();
  Game().SetBattleResult(1);
  EXPECT_EQ(Levels().GetNowLevel(), 3);
  EXPECT_EQ(Module<TaskDataModule>().GetTaskState(2), TaskDataModule::TaskState::Complete);
}

TEST_F(BattleResult, ALossChangesNeitherTheLevelNorAnyTask) {
  hooks.levelProcess = 0.25f;
  Game().SetBattleResult(0);
  EXPECT_EQ(hooks.battleEnd->reslut, 0);
  EXPECT_DOUBLE_EQ(hooks.battleEnd->gold, 250) << "offered whatever the result";
  EXPECT_EQ(Levels().GetNowLevel(), 1);
  EXPECT_EQ(Module<TaskDataModule>().GetTaskState(1), TaskDataModule::TaskState::UnComplete);
  EXPECT_EQ(mainQuests, (std::vector<std::pair<int, economy::QuestStatus>>{{1, economy::QuestStatus::Failed}}));
}

TEST_F(BattleResult, ClosingTheEndScreenReturnsToTheBoardAndPaysTheBattleTime) {
  // The gun table is added to the level and task tables of the constructor, which stay installed.
  BoardEarning(1, "10");
  Game().ChangeScene(GameState::Battle);
  Clock().Advance(90);
  Game().SetBattleResult(0);
  hooks.calls.clear();

  hooks.battleEndClose();
  EXPECT_EQ(hooks.calls,
            (std::vector<std::string>{"Close BattleUI", "Open LoadingSceneUI", "PlayerCtrl.Clear", "StartLoading"}));
  // Gold is read after the close and before the load ends, because the battle time is paid on
  // entering the Merge state: 90 s at 10 a second.
  const double gold = Gold();
  hooks.loadingComplete();
  EXPECT_EQ(Game().gState, GameState::Merge);
  EXPECT_DOUBLE_EQ(Gold() - gold, 900);
}

}  // namespace
