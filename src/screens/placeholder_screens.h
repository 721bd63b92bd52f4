#pragma once
// The screens the merge board opens whose own content comes later: each opens a titled
// panel saying it is coming, with a close button ("CloseBtn"; "BackBtn" on the two merge
// popups). What they already do is what the board relies on: the new-gun popup holds
// auto-merge back while it shows, points guide step 3 at its back button and runs its close
// action when closed; the merge-upgrade offer marks itself open and, when closed, shows the
// board's merged gun and lets auto-merge go on; the reward popup closes itself after 5 s.
#include <functional>

#include "core/item_type.h"
#include "platform/routine.h"
#include "ui/ui_base.h"

namespace platform::widgets {
class Button;
}

namespace screens {

class EmptyScreen : public ui::UIBase {
 protected:
  explicit EmptyScreen(const char* closeBtnName = "CloseBtn") : closeBtnName_(closeBtnName) {}
  void OnCreate() override;
  void OnClose() override;
  platform::widgets::Button* closeBtn = nullptr;

 private:
  const char* closeBtnName_;
};

class ShopUI final : public EmptyScreen {};
class WeapUI final : public EmptyScreen {};
class DoubleIncomeUI final : public EmptyScreen {};
class AddEnergyUI final : public EmptyScreen {};
class GetBoxUI final : public EmptyScreen {};
class GetAutoMergeUI final : public EmptyScreen {};
class TurntableUI final : public EmptyScreen {};

class MergeNewMaxGunUI final : public EmptyScreen {
 public:
  // The real popup's reveal (0.5 s, then 0.1 s) ends before guide step 3 shows.
  static constexpr double RevealSeconds = 0.6;

  MergeNewMaxGunUI() : EmptyScreen("BackBtn") {}
  // The levels merged from and into; `callback` runs when the popup closes.
  void Merge(int fromLvl, int toLvl, std::function<void()> callback);
  int FromLevel() const { return fromLvl_; }
  int ToLevel() const { return toLvl_; }

 protected:
  void OnClose() override;

 private:
  platform::Routine Reveal();

  int fromLvl_ = 0;
  int toLvl_ = 0;
};

class MergeUpgradeUI final : public EmptyScreen {
 public:
  MergeUpgradeUI() : EmptyScreen("BackBtn") {}
  using ui::UIBase::Show;
  // Offers an upgrade of the gun just merged into board cell `index`.
  void Show(int index);
  int Index() const { return index_; }

 protected:
  void OnClose() override;

 private:
  int index_ = 0;
};

class RewardUI final : public EmptyScreen {
 public:
  static constexpr double SelfCloseSeconds = 5.0;

  RewardUI() : EmptyScreen("btnClose") {}

  // Shows `num` of `type`; `callback` (may be empty) runs when the popup closes.
  void Refresh(core::ItemType type, double num, std::function<void()> callback);
  core::ItemType Type() const { return type_; }
  double Num() const { return num_; }

 private:
  platform::Routine CloseLater();

  core::ItemType type_ = core::ItemType::gold;
  double num_ = 0;
  platform::RoutineId selfClose_ = 0;
};

}  // namespace screens
