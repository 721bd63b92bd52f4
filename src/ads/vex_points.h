#pragma once
// The ad trigger points and the analytics names. A trigger's member name is the text
// reported to analytics for every step of its ad, spelling included ("Defalut").
#include <cstdint>
#include <string_view>

namespace ads {

class VexPoints {
 public:
  enum class ADTrigger : std::int32_t {
    Defalut = 0,  // the facade's own readiness checks inside ShowRewardAd / ShowInterstitialAd
    DoubleIncome = 1,
    AddEnergy = 2,
    AutoMerge = 3,
    GetGold = 4,
    GetBox = 5,
    Shop = 6,
    LevelEnd = 7,
    Offline = 8,
    Resuscitate = 9,
    MergeUpgrade = 10,
    Turntable = 11,
  };
  static constexpr int TriggerCount = 12;

  // Quest names of the analytics quest log.
  static constexpr std::string_view MainTask = "MainTask";
  static constexpr std::string_view GunLevel = "GunLevel";
  static constexpr std::string_view DiamondGun = "DiamondGun";
};

using ADTrigger = VexPoints::ADTrigger;

// The member name of `trigger`; the empty text for a value outside the enum.
std::string_view TriggerName(ADTrigger trigger);

// Analytics event names; only EnterGame is sent (once, at start).
struct VexPoint {
  static constexpr std::string_view EnterGame = "EnterGame";
  static constexpr std::string_view Mode1LevelEnter = "Mode1LevelEnter";
  static constexpr std::string_view Mode2LevelEnter = "Mode2LevelEnter";
  static constexpr std::string_view Mode3LevelEnter = "Mode3LevelEnter";
  static constexpr std::string_view Mode1LevelSuccess = "Mode1LevelSuccess";
  static constexpr std::string_view Mode2LevelSuccess = "Mode2LevelSuccess";
  static constexpr std::string_view Mode3LevelSuccess = "Mode3LevelSuccess";
  static constexpr std::string_view LevelModeEnter = "LevelModeEnter";
  static constexpr std::string_view LevelModeSuccess = "LevelModeSuccess";
  static constexpr std::string_view BuyGun = "BuyGun";
  static constexpr std::string_view UseTututu = "UseTututu";
  static constexpr std::string_view openTututu = "OpenTututu";
  static constexpr std::string_view OpenSign = "OpenSign";
  static constexpr std::string_view UseSign = "UseSign";
  static constexpr std::string_view UpgradeGun = "UpgradeGun";
  static constexpr std::string_view UseFire = "UseFire";
};

}  // namespace ads
