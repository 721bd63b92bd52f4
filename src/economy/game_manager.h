#pragma once
// The central state holder: the current game state, the item store (gold, diamonds,
// energy: counted, written through to the store on every change and announced on the
// bus), the timers that must survive a pause, and the new-player flags. Created on first
// access; its constructor loads the counts and flags before any state is entered.
//
// Counts never drop below 0 and energy never exceeds MaxEnergyNum.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data_config.h"
#include "core/game_state.h"
#include "core/item_type.h"
#include "core/singleton_self.h"

namespace economy {

using core::GameState;
using core::ItemType;

class GameManager : public core::SingletonSelf<GameManager> {
 public:
  GameManager();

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
  static std::optional<std::string> GetItemIcon(ItemType itemType);

  // Installed by the screens: opens RewardUI and calls its Refresh(type, num, null).
  using RewardPresenter = std::function<void(ItemType type, double num)>;
  void SetRewardPresenter(RewardPresenter presenter) { showReward_ = std::move(presenter); }

  // Fills the gun box: comes with the timers (it needs the merge grid's highest buyable
  // level). Until then it logs an error and leaves the gun box as it is.
  void SaveBoxData(double num);

  // --- new-player flags; `lvl` is a guide level 1..A_Guide_Move_Level
  void SaveNewUserShoot();
  void SaveNewUserMove();
  bool IsMoveGuideLevel(int lvl) const;
  bool IsMoveGudeLevel_Re(int lvl) const;
  void SaveGuideMoveLevel(int lvl);
  void ResetGuideMoveLevel(int lvl);

  // --- state (the fields the timers and state changes use)
  std::map<ItemType, double> itemDic;
  GameState gState = GameState::Idle;
  double leaveMergeSceneSec = 0;
  double leaveSec = 0;
  int runEnergyTime = 0;
  int autoMergeTime = 0;
  std::vector<int> gunBox;
  bool isDuringShowMergeMaxGun = false;
  bool IsOpenMergeUpgrade = false;
  bool isNewUserShoot = true;
  bool isNewUserMove = true;
  std::array<bool, core::DataConfig::A_Guide_Move_Level> isMoveGuide{};

 private:
  static double GetItemNumMemory(ItemType it, double defalut);
  static void SetItemNumMemory(ItemType it, double num);
  void SetMoveGuide(int lvl, bool due);

  RewardPresenter showReward_;
};

}  // namespace economy
