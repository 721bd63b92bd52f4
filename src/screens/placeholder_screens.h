#pragma once
// The screens the merge board opens whose own content comes later: each opens an empty
// screen of its class name with a close button ("CloseBtn"). What they already do is what
// the board relies on: the new-gun popup holds auto-merge back while it shows and runs its
// close action when closed; the merge-upgrade offer marks itself open and, when closed,
// shows the board's merged gun and lets auto-merge go on.
#include <functional>

#include "ui/ui_base.h"

namespace screens {

class EmptyScreen : public ui::UIBase {
 protected:
  void OnCreate() override;
  void OnClose() override;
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
  // The levels merged from and into; `callback` runs when the popup closes.
  void Merge(int fromLvl, int toLvl, std::function<void()> callback);
  int FromLevel() const { return fromLvl_; }
  int ToLevel() const { return toLvl_; }

 protected:
  void OnClose() override;

 private:
  int fromLvl_ = 0;
  int toLvl_ = 0;
};

class MergeUpgradeUI final : public EmptyScreen {
 public:
  using ui::UIBase::Show;
  // Offers an upgrade of the gun just merged into board cell `index`.
  void Show(int index);
  int Index() const { return index_; }

 protected:
  void OnClose() override;

 private:
  int index_ = 0;
};

}  // namespace screens
