#pragma once
// The screen of the merge loop: the 12-cell board, gold, diamonds, energy and gold a
// second, the buy button that offers the best-value gun, the task panel, the settings
// panel, the battle start button and the entries to every meta screen. The board's
// gestures (press, drag, merge, sell) and its timed routines (gun drops, the gun box,
// auto-merge) are parts of this same screen; see main_ui_board.cpp and main_ui_drops.cpp.
//
// Only one MainUI exists (Instance, set in OnCreate); the cells, the delete bin and the
// shop rows reach it there. Its routines run only while it is shown.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/event_data.h"
#include "economy/merge_upgrade_roll.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "ui/ui_base.h"

namespace platform {
class Node;
class TweenPosition;
class TweenScale;
namespace widgets {
class Button;
class Image;
class Text;
}  // namespace widgets
}  // namespace platform

namespace economy {
struct BoardRelease;
}

namespace screens {

class ElementItem;

class MainUI final : public ui::UIBase {
 public:
  static constexpr int CellCount = 12;
  static constexpr float GunBoxInterval = 0.2f;
  static constexpr float AutoMergeFlyTime = 0.3f;
  static constexpr float AutoMergeRest = 0.2f;

  static MainUI* Instance() { return instance_.Get(); }
  // Pieces joined into one text (also keeps GCC 12's false restrict warning on
  // literal + string away in release builds).
  static std::string Join(std::initializer_list<std::string_view> parts);

  // --- called by other screens and the popups
  void CloneIndex(int index, int lvl);
  void RefreshElement(int index, int lvl, bool showEff, bool isOpen);
  void CheckAutoCheckMerge();
  void StartTimerDropGun();
  void StopTimerDropGun();

  // --- the board's gestures, from the cells and the delete bin
  void TouchStart(ElementItem* item);
  void DragStart(ElementItem*) {}
  void TouchEtner(ElementItem* item);
  void TouchExit(ElementItem* item);
  void TouchEnd(ElementItem* item);
  bool CheckMergeUpgrade(int index, int lvl);
  void EnterDeleteArea() { isDeleteArea = true; }
  void ExitDeleteArea() { isDeleteArea = false; }

  // --- the popups that hold auto-merge back while they show: the new-best-gun popup
  // (cleared also by every opening of this screen) and the merge-upgrade offer
  void SetDuringShowMergeMaxGun(bool showing) { isDuringShowMergeMaxGun_ = showing; }
  bool IsDuringShowMergeMaxGun() const { return isDuringShowMergeMaxGun_; }
  void SetOpenMergeUpgrade(bool open) { isOpenMergeUpgrade_ = open; }
  bool IsOpenMergeUpgrade() const { return isOpenMergeUpgrade_; }
  bool IsCanCheckAutoMerge() const { return !isDuringShowMergeMaxGun_; }

  // --- buttons
  void OnClickCloneBtn();
  void OnClickShopBtn();
  void OnClickStartBtn();
  void OnClickChangeWeapBtn();
  void OnClickGunIconBtn();
  void OnClickIncomeBtn();
  void OnClickEnergyBtn();
  void OnClickBoxBtn();
  void OnClickAutoMergeBtn();
  void OnBtnTurntableClick();
  void OnClickTaskBtn();
  void OnClickSettingBtn();
  void OnClickSoundBtn();
  void OnClickVibrateBtn();
  void OnClickDropingBox();

  ElementItem* Cell(int index) const { return index >= 1 && index <= CellCount ? eleItems[index - 1] : nullptr; }

  int showCloneLevel = 1;
  ElementItem* dropBoxEmptyIndex = nullptr;
  bool isCanClickDropingBox = false;
  bool isTouchStart = false;
  ElementItem* curDragItem = nullptr;
  ElementItem* curEnterDragItem = nullptr;
  economy::MergeUpgradeRoll mergeUpgrade;  // holds CheckMergeUpgradeCount
  bool isDeleteArea = false;
  bool isAutoMerging = false;
  bool isOpenSetting = false;
  // The cells' staggered first payouts; see economy/cell_income.h.
  float yieldTime = 0.2f;

 protected:
  void OnCreate() override;
  void OnOpen() override;
  void OnDestroy() override;

 private:
  // The widgets, found by node name when the screen is first shown.
  std::array<ElementItem*, CellCount> eleItems{};
  platform::widgets::Image* DragIcon = nullptr;
  platform::widgets::Button* CloneBtn = nullptr;
  platform::widgets::Text* GoldNumT = nullptr;
  platform::widgets::Text* GoldSpeedT = nullptr;
  platform::widgets::Button* ShopBtn = nullptr;
  platform::widgets::Text* DiamonNumT = nullptr;
  platform::widgets::Text* EnergyNumT = nullptr;
  platform::widgets::Image* CloneIcon = nullptr;
  platform::widgets::Text* CloneLvl = nullptr;
  platform::widgets::Text* CloneGoldT = nullptr;
  platform::Node* BoxDrop = nullptr;
  platform::TweenPosition* BoxDropIconTP = nullptr;
  platform::widgets::Button* BoxDropIconBtn = nullptr;
  platform::widgets::Button* StartBtn = nullptr;
  platform::widgets::Button* ChangeWeapBtn = nullptr;
  platform::widgets::Button* DeleteBtn = nullptr;
  platform::widgets::Button* SettingBtn = nullptr;
  platform::widgets::Button* GunIconBtn = nullptr;
  platform::widgets::Button* IncomeBtn = nullptr;
  platform::widgets::Button* EnergyBtn = nullptr;
  platform::widgets::Button* TaskBtn = nullptr;
  platform::Node* TaskComplete = nullptr;
  platform::Node* TaskUnComplete = nullptr;
  platform::widgets::Image* TaskRewardIcon = nullptr;
  platform::widgets::Text* TaskRewardNumT = nullptr;
  platform::widgets::Text* TaskDesc = nullptr;
  platform::widgets::Button* BoxBtn = nullptr;
  platform::widgets::Button* AutoMergeBtn = nullptr;
  platform::Node* GunIconTop = nullptr;
  platform::Node* GunIconBottom = nullptr;
  platform::Node* GunIconGroup = nullptr;
  platform::TweenScale* twnSetting = nullptr;
  platform::widgets::Button* btnMusic = nullptr;
  platform::widgets::Button* btnVibrate = nullptr;
  platform::widgets::Text* lblGameLevel = nullptr;
  platform::widgets::Text* lblIncomeTime = nullptr;
  platform::widgets::Text* lblAutoMergeTime = nullptr;
  platform::widgets::Button* btnTurntable = nullptr;

  // --- header and panels
  void OnChangeGold(const core::EventData&);
  void OnChangeSecGold(const core::EventData&);
  void OnChangeDragState(const core::EventData& data);
  void OnDragElement(const core::EventData& data);
  void OnInitDragIconPos(const core::EventData& data);
  void OnMergeMaxLevel(const core::EventData& data);
  void OnRefreshEnergy(const core::EventData&);
  void OnCompleteTask(const core::EventData&);
  void OnGetGunBox(const core::EventData&) {}
  void OnSelcetGun(const core::EventData& data);
  void OnChangeDiamon(const core::EventData&);
  void OnUnlockAutoMerge(const core::EventData&);
  void OnRefreshAutoMergeTime(const core::EventData& data);
  void OnRefreshIncomeTime(const core::EventData& data);
  void CheckCloneBtn();
  void CheckTask();
  void CheckSettingGroup();
  void ShowGunIcon(int lvl);
  void FindWidgets();
  void BindButtons();
  void SubscribeEvents();
  void AfterCloneTap();
  // Shows what the board's rules made of a release of curDragItem over curEnterDragItem.
  void ShowRelease(const economy::BoardRelease& release);

  // --- drops, gun box, auto-merge
  platform::Routine OnUpdateDropGun();
  platform::Routine YieldDropGun(int empty, int lvl);
  platform::Routine HandleGunBox();
  platform::Routine HandleAutoMerge();
  // Drops a gun into the lowest free cell, or caches it when the board is full.
  void StartDrop();
  // What a drop that found no free cell leaves: no box to tap.
  void NoRoomForDrop();
  void OpenLandedBox();

  // Text setters that touch the widget only when the text changes.
  static void SetText(platform::widgets::Text* label, const std::string& text);
  static void ShowTimeLabel(platform::widgets::Text* label, int seconds);

  static platform::Handle<MainUI> instance_;
  platform::RoutineId dropTimer_ = 0;
  platform::RoutineId dropRoutine_ = 0;
  platform::RoutineId gunBoxLoop_ = 0;
  bool isDuringShowMergeMaxGun_ = false;
  bool isOpenMergeUpgrade_ = false;
};

}  // namespace screens
