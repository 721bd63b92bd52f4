// The state changes of GameManager: start-up, the merge board, battles and their results,
// pause and resume, and the one-second tick.
#include <algorithm>
#include <cassert>
#include <string>

#include "core/custom_tools.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "economy/game_manager.h"
#include "economy/level_data_module.h"
#include "economy/merge_level_data_module.h"
#include "economy/quest_log.h"
#include "economy/task_data_module.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace economy {

namespace {

using core::DataConfig;
using core::DataManager;
using core::EventManager;
using core::EventNames;

constexpr std::string_view MergeSceneName = "Main";

LevelDataModule& Levels() { return DataManager::Instance().GetDataModule<LevelDataModule>(); }

std::shared_ptr<platform::AsyncOperation> LoadAsync(std::string_view scene) {
  auto op = platform::Engine::Current().GetScenes().LoadSceneAsync(scene);
  assert(op && "the scene is not registered: register it in app/game_installer.cpp under this name");
  return op;
}

}  // namespace

MergeLevelDataModule& GameManager::LvlDM() {
  if (!lvlDM_) lvlDM_ = &DataManager::Instance().GetDataModule<MergeLevelDataModule>();
  return *lvlDM_;
}

void GameManager::ChangeScene(GameState gs) {
  gState = gs;
  switch (gs) {
    case GameState::Start: EnterStart(); break;
    case GameState::Merge: EnterMerge(); break;
    case GameState::Battle: EnterBattle(); break;
    case GameState::Idle:
    case GameState::BattleEnd: break;
  }
}

void GameManager::EnterStart() {
  Guide().InitGuide();
  CheckQuitGameTime();
  CheckEnergy();
  CheckAutoMergeTime();
  CheckGunBoxData();
  // Until guide step 0 is done every launch begins with the guided battle.
  if (Guide().IsGuide(0)) {
    StartBattle(false);
  } else {
    ChangeScene(GameState::Merge);
  }
}

void GameManager::EnterMerge() {
  CheckLeaveMergeSceneTime();
  Screens().OpenMainUI();
  CheckLeaveGold();
}

void GameManager::EnterBattle() {
  SendReward(ItemType::Energy, -1, false);  // also without the energy check: the store stops at 0
  SetLeaveMergeSceneTime();
  Player().InitPlayer();
  Screens().CloseWeapUI();
  Screens().OpenBattleUI();
  QuestLog::Instance().LogQuest(Levels().GetNowLevel(), QuestStatus::START, QuestType::MAIN, "Level", "");
}

void GameManager::StartBattle(bool useEnergy) {
  if (useEnergy && GetItemNum(ItemType::Energy, 0) <= 0) {
    Screens().OpenAddEnergyUI();
    return;
  }
  Player().RandSceneType();
  Screens().CloseMainUI();
  Screens().OpenLoadingSceneUI();
  Screens().CloseAll();
  auto op = LoadAsync(Player().BattleSceneName());
  if (!op) return;
  Screens().StartLoading(
      std::move(op),
      [this] {
        Screens().CloseAll();
        ChangeScene(GameState::Battle);
      },
      true);
}

void GameManager::OnPause(bool state) {
  if (gState == GameState::Idle) return;  // start-up measures the absence itself
  if (state) {
    // Quit may follow a pause: the absence runs from the first of them.
    if (!paused_) pauseTicks_ = platform::Engine::Current().GetClock().NowTicks();
    paused_ = true;
    SetQuitGameTime();
    SetEnergyRunTime();
    SetAutoMergeTime();
    SetGunBoxData();
    return;
  }
  if (!paused_) return;  // nothing was stored, so nothing is due
  paused_ = false;
  CheckQuitGameTime();
  CheckLeaveMergeSceneTime();
  // The battle's time before the pause is paid now; its board-leave time restarts.
  if (gState == GameState::Battle) SetLeaveMergeSceneTime();
  CheckEnergy();
  CheckAutoMergeTime();
  CheckLeaveGold();
}

void GameManager::RunUpdateSec() {
  // The resume settles the paused time as a whole; counting it here too would pay it twice.
  if (paused_) return;
  // At or above the cap the counter holds its value.
  if (GetItemNum(ItemType::Energy, 0) < DataConfig::MaxEnergyNum) {
    if (runEnergyTime_ + 1 >= DataConfig::EnergyRecoveryInteral) {
      SetRunEnergyTime(0);
      SendReward(ItemType::Energy, 1, false);
    } else {
      SetRunEnergyTime(runEnergyTime_ + 1);
    }
  }
  if (autoMergeTime_ > 0) SetAutoMergeTimeValue(autoMergeTime_ - 1);
  EventManager::Call(EventNames::OnRefreshAutoMergeTime, autoMergeTime_);

  MergeLevelDataModule& board = LvlDM();
  if (board.doubleIncomeTime() > 0) {
    board.ChangeDoubleIncomeTime(-1);
    EventManager::Call(EventNames::OnRefreshIncomeTime, board.doubleIncomeTime());
  }
}

void GameManager::SetBattleResult(int reslut) {
  Player().PauseRun();
  LevelDataModule& levels = Levels();
  const auto& row = levels.GetCurLevel();
  const double gold = core::CustomTools::FromatDouble_string(row.reward()) * Player().LevelProcess();
  const double diamonds = row.rewarddiamond();
  Screens().ShowBattleEnd(reslut, gold, diamonds, [this] { CloseBattleEnd(); });

  const int level = levels.GetNowLevel();
  if (reslut == 1) {
    QuestLog::Instance().LogQuest(level, QuestStatus::FINISH, QuestType::MAIN, "Level", "");
    // After the last level the player replays it.
    if (levels.GetLevelByID(level + 1)) levels.UpgradeLevel();
    DataManager::Instance().GetDataModule<TaskDataModule>().CheckTask(TaskDataModule::TaskType::Level, level);
    Player().InitAnimation();
  } else {
    QuestLog::Instance().LogQuest(level, QuestStatus::Failed, QuestType::MAIN, "Level", "");
  }
}

void GameManager::CloseBattleEnd() {
  Screens().CloseBattleUI();
  Screens().OpenLoadingSceneUI();
  Player().ClearBattle();
  auto op = LoadAsync(MergeSceneName);
  if (!op) return;
  // The return settles the gold the board earned during the battle.
  Screens().StartLoading(
      std::move(op), [this] { ChangeScene(GameState::Merge); }, false);
}

}  // namespace economy
