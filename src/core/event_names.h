#pragma once
// Every event name of the bus. Raisers and listeners take the name from here, never from a
// literal of their own; the comment gives the payload the raiser boxes.
#include <string_view>

namespace core {

struct EventNames {
  static constexpr std::string_view OnChangeGold = "OnChangeGold";        // double: new gold count
  static constexpr std::string_view OnChangeDiamon = "OnChangeDiamon";    // double: new diamond count
  static constexpr std::string_view OnRefreshEnergy = "OnRefreshEnergy";  // double: new energy count, after the cap
  static constexpr std::string_view OnChangeEnergy = "OnChangeEnergy";    // never raised; listeners re-read the energy
  static constexpr std::string_view OnChangeSecGold = "OnChangeSecGold";  // double: board gold per second
  static constexpr std::string_view OnMergeMaxLevel = "OnMergeMaxLevel";  // int: new highest merged level
  static constexpr std::string_view OnGetGunBox = "OnGetGunBox";          // bool true
  static constexpr std::string_view OnChangeBuyElementTimes =
      "OnChangeBuyElementTimes";                                        // int: gun level whose purchase count changed
  static constexpr std::string_view OnCompleteTask = "OnCompleteTask";  // int: task ID
  static constexpr std::string_view OnUnlockAutoMerge = "OnUnlockAutoMerge";  // bool true
  static constexpr std::string_view OnRefreshAutoMergeTime =
      "OnRefreshAutoMergeTime";  // int: remaining auto-merge seconds
  static constexpr std::string_view OnRefreshIncomeTime =
      "OnRefreshIncomeTime";                                      // int: remaining double-income seconds
  static constexpr std::string_view OnSelcetGun = "OnSelcetGun";  // int: chosen gun's Shop_Gun ID
  static constexpr std::string_view OnChangeDragState =
      "OnChangeDragState";                                            // bool: drag started on a gun / pointer released
  static constexpr std::string_view OnDragElement = "OnDragElement";  // Vector2: pointer position
  static constexpr std::string_view OnInitDragIconPos =
      "OnInitDragIconPos";  // Vector2: world position of the pressed cell's icon
  static constexpr std::string_view OnCompleteVideo = "OnCompleteVideo";  // the ad trigger point
  static constexpr std::string_view OnPaySuccess = "PaySuccess";          // int: Shop_Config ID of the purchase
  static constexpr std::string_view OnChangePlayerHP =
      "OnChangePlayerHP";                                               // string "{0}/{1}": current and maximum health
  static constexpr std::string_view OnChangeBullet = "OnChangeBullet";  // int: bullets in the clip, or null
  static constexpr std::string_view OnStartReload = "OnStartReload";    // int 1
  static constexpr std::string_view OnEndReload = "OnEndReload";        // int 1
  static constexpr std::string_view OnRefreshLevelProcess = "OnRefreshLevelProcess";  // int 0
  static constexpr std::string_view OnUseShouLei = "OnUseShouLei";                    // int: grenades left
  static constexpr std::string_view OnPlayerByHit = "OnPlayerByHit";                  // int: non-zero hit kind
  // Declared for the art and tools; nothing raises or listens to these.
  static constexpr std::string_view OnChangeTargetPos = "OnChangeTargetPos";
  static constexpr std::string_view OnChangeTargetState = "OnChangeTargetState";
  static constexpr std::string_view OnShootTarget = "OnShootTarget";
  static constexpr std::string_view OnRefreshBullet = "OnRefreshBullet";
  static constexpr std::string_view OnRefreshTargetIconNum = "OnRefreshTargetIconNum";
  static constexpr std::string_view OnRefreshCompleteTargetIconNum = "OnRefreshCompleteTargetIconNum";
  static constexpr std::string_view OnRefreshLevelNum = "OnRefreshLevelNum";
  static constexpr std::string_view OnChangeWeapmeuState = "OnChangeWeapmeuState";
  static constexpr std::string_view OnChangeBomb = "OnChangeBomb";
  static constexpr std::string_view OnChangeBossHP = "OnChangeBossHP";
  static constexpr std::string_view OnGameTimer = "OnGameTimer";
  static constexpr std::string_view ShowFire = "ShowFire";
  static constexpr std::string_view OnChallengeComplete = "OnChallengeComplete";
  static constexpr std::string_view OnRefreshChallengeLimitUI = "OnRefreshChallengeLimitUI";
};

}  // namespace core
