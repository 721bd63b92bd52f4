#pragma once
// Tuning values read directly by name. Distances are world units, times seconds, speeds
// units per second. Only the four interstitial settings change at run time (the remote
// tuning document replaces them at start-up); the rest are fixed.
#include <map>
#include <vector>

#include "core/behavior_type.h"

namespace core {

namespace detail {
// The built-in interstitial settings, once, for DataConfig's statics and their reset.
struct Interstitial {
  int OpenInterial = 0;
  int InterialLvl = 20;
  std::vector<int> winTimes = {10, 30};
  std::vector<int> interialTimes = {3, 2, 2};
};
}  // namespace detail

struct DataConfig {
  // --- economy and timers
  static constexpr double DefalutGold = 1000;
  static constexpr double DefalutDiamon = 0;
  static constexpr int MaxEnergyNum = 10;            // energy cap and a new player's energy
  static constexpr int EnergyRecoveryInteral = 360;  // seconds per energy point
  static constexpr int AutoMergeTime = 300;          // seconds granted per unlock
  static constexpr int DoubleIncomeTime = 300;       // seconds granted per purchase
  static constexpr double OffLineMaxSec = 21600;     // cap on paid away time (6 h)
  static constexpr int Box_Clone_Num_Min = 3;
  static constexpr int Box_Clone_Num_Max = 5;  // inclusive
  static constexpr int Box_Clone_Offset_Min = 7;
  static constexpr int Box_Clone_Offset_Max = 4;

  // --- merge board
  static constexpr int DropGunTimeInteral = 20;
  static constexpr int DropBoxStayTime = 1;
  static constexpr int CloneBtnShowLevelMaxOffset = 7;
  static constexpr int MergeUpgradeProbability = 1;  // chance in 10

  // --- battle
  static constexpr float AtkRange = 1.0f;
  static constexpr float BigRange = 1.5f;
  static inline const std::map<BehaviorType, float> DicEnemyMoveSpeed = {
      {BehaviorType::Idle, 0.0f}, {BehaviorType::Walk, 3.0f}, {BehaviorType::Run, 6.0f}};
  static constexpr float EnemyLOffsetX = 2.0f;
  static constexpr float EnemyLSpeedZ = 4.0f;
  static constexpr float EnemyLXSpeedScale = 0.5f;
  static constexpr float AtkDiedAngleScale = 0.7f;
  static constexpr float SanDanAtkRange = 3.0f;
  static constexpr float CloneEnemeyOffsetX = 5.0f;
  static constexpr float BoxOffsetDis = 4.0f;
  static constexpr float EnemyFirstDis = 12.0f;
  static constexpr float BoxGetDis = 2.0f;
  static constexpr int ShouLeiDefalutNum = 1;
  static constexpr int ShouLeiMaxNum = 1;
  static constexpr int CameraOffsetEuler = 8;
  static constexpr int CameraOffsetEuleSpeed = 50;
  static constexpr float RemoteSensingR = 20.0f;
  static constexpr float ShowDiedUITime = 2.0f;
  static constexpr float NewUserTimeInteral = 0.5f;
  static constexpr int A_Guide_Move_Level = 5;

  // --- interstitial settings: written only by the remote tuning fetch
  static inline int OpenInterial = detail::Interstitial().OpenInterial;
  static inline int InterialLvl = detail::Interstitial().InterialLvl;
  static inline std::vector<int> winTimes = detail::Interstitial().winTimes;
  static inline std::vector<int> interialTimes = detail::Interstitial().interialTimes;

  // Back to the built-in interstitial settings (a fresh game in the same process).
  static void ResetRemoteTuning() {
    const detail::Interstitial builtIn;
    OpenInterial = builtIn.OpenInterial;
    InterialLvl = builtIn.InterialLvl;
    winTimes = builtIn.winTimes;
    interialTimes = builtIn.interialTimes;
  }
};

}  // namespace core
