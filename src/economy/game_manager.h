#pragma once
// The central state holder: the current game state and its changes between the merge
// board and a battle, the item store (gold, diamonds, energy: counted, written through to
// the store on every change and announced on the bus), the timers that must survive a
// pause or a crash (energy counter, auto-merge time, gun box, absence stamps), the
// offline earnings and the new-player flags. Created on first access; its constructor
// loads the counts and flags before any state is entered.
//
// Invariants: counts never drop below 0 and energy never exceeds MaxEnergyNum; the stored
// "EnergyRunTime", "AutoMergeTime" and "GunBoxData" always equal the live values once the
// game has settled them at start-up.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data_config.h"
#include "core/game_state.h"
#include "core/item_type.h"
#include "core/singleton_self.h"
#include "economy/battle_player_hooks.h"
#include "economy/guide_hooks.h"
#include "economy/screen_hooks.h"

namespace economy {

using core::GameState;
using core::ItemType;

class MergeLevelDataModule;

class GameManager : public core::SingletonSelf<GameManager> {
 public:
  GameManager();

  // The calls upward, by who answers them; the app installs each, and null puts back the
  // uninstalled one (every call skipped with a warning).
  void SetScreens(ScreenHooks* screens);
  void SetPlayer(BattlePlayerHooks* player);
  void SetGuide(GuideHooks* guide);
  ScreenHooks& Screens() { return *screens_; }
  BattlePlayerHooks& Player() { return *player_; }
  GuideHooks& Guide() { return *guide_; }

  // --- states
  void ChangeScene(GameState gs);
  // Loads a battle behind the loading screen; with useEnergy and no energy it offers
  // energy instead.
  void StartBattle(bool useEnergy);
  // true on pause or quit, false on resume; ignored before the first state. A second
  // pause without a resume keeps the first pause's moment; a resume without a pause
  // settles nothing.
  void OnPause(bool state);
  // The one-second tick: energy recovery, auto-merge and double-income countdowns; none
  // while paused (the resume settles that time).
  void RunUpdateSec();
  // 1 = won, 0 = lost: stops the run, opens the end screen, advances the level on a win.
  void SetBattleResult(int reslut);

  MergeLevelDataModule& LvlDM();
  bool IsAutoMerge() const { return autoMergeTime_ > 0; }
  int AutoMergeTime() const { return autoMergeTime_; }
  int RunEnergyTime() const { return runEnergyTime_; }

  // --- item store
  double GetItemNum(ItemType it, double defalut) const;
  // Adds `num` (a purchase passes the negative price) or, without isAdd, sets the count.
  // No sufficiency check: callers compare the price first. Uncounted kinds only get a
  // zero entry.
  void Cost(ItemType it, double num, bool isAdd);
  // Every reward of the game: counts through Cost, GunBox into the gun box; then, with
  // showReward, the reward popup for any kind.
  void SendReward(ItemType type, double num, bool showReward);

  // Resource paths of the icons; the screens load the sprites.
  static std::string GetElementIcon(int lvl, bool isForward);
  // The same path written over `out`, reusing its storage (for labels refreshed often).
  static void WriteElementIcon(int lvl, bool isForward, std::string& out);
  static std::optional<std::string> GetItemIcon(ItemType itemType);

  // --- timers and offline earnings. Elapsed times are seconds of the local clock; a
  // clock moved backwards counts as no time away.
  void SetQuitGameTime();
  void CheckQuitGameTime();  // leaveSec; deletes the stamp
  void SetLeaveMergeSceneTime();
  void CheckLeaveMergeSceneTime();  // leaveMergeSceneSec; deletes the stamp
  void SetEnergyRunTime();
  int GetRunEneryRunTime() const;
  // Grants the energy regained during leaveSec; the counter keeps the remainder, also at
  // the cap.
  void CheckEnergy();
  void SetAutoMergeTime();
  int GetAutoMergeTime() const;
  // The stored auto-merge time less the whole seconds of leaveSec, at least 0.
  void CheckAutoMergeTime();
  void UnlockAutoMergeTime();
  // Pays the gold the board earned while away (capped at OffLineMaxSec), through the
  // offline popup after a pause of a minute or more; nothing before the guide is done.
  void CheckLeaveGold();

  // --- gun box: gun levels waiting for a free cell, first placed first
  // -1 = a random count from Box_Clone_Num_Min to Box_Clone_Num_Max.
  void SaveBoxData(double num);
  // Removes and returns the first level (the board places it); nothing when empty.
  std::optional<int> TakeGunBox();
  const std::vector<int>& gunBox() const { return gunBox_; }
  void SetGunBoxData();
  std::string GetGunBoxData() const;
  // Appends the stored levels; a piece that is not a number is skipped with an error.
  void CheckGunBoxData();

  // --- new-player flags; `lvl` is a guide level 1..A_Guide_Move_Level
  void SaveNewUserShoot();
  void SaveNewUserMove();
  bool IsMoveGuideLevel(int lvl) const;
  // Whether `lvl` is one of the levels that teach steering, done or not.
  static bool IsMoveGudeLevel_Re(int lvl);
  void SaveGuideMoveLevel(int lvl);
  void ResetGuideMoveLevel(int lvl);

  GameState gState = GameState::Idle;
  double leaveMergeSceneSec = 0;
  double leaveSec = 0;
  bool isNewUserShoot = true;
  bool isNewUserMove = true;
  std::array<bool, core::DataConfig::A_Guide_Move_Level> isMoveGuide{};

 private:
  static double GetItemNumMemory(ItemType it, double defalut);
  static void SetItemNumMemory(ItemType it, double num);
  void SetMoveGuide(int lvl, bool due);
  void EnterStart();
  void EnterMerge();
  void EnterBattle();
  void CloseBattleEnd();
  void SetRunEnergyTime(int value);
  void SetAutoMergeTimeValue(int value);
  static double SecondsSince(std::string_view stampKey);

  std::map<ItemType, double> itemDic_;
  // Changed only through SaveBoxData, TakeGunBox and CheckGunBoxData, which write it
  // through.
  std::vector<int> gunBox_;
  int runEnergyTime_ = 0;
  int autoMergeTime_ = 0;
  bool paused_ = false;
  std::int64_t pauseTicks_ = 0;
  MergeLevelDataModule* lvlDM_ = nullptr;
  ScreenHooks* screens_;
  BattlePlayerHooks* player_;
  GuideHooks* guide_;
};

}  // namespace economy
