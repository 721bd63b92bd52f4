#pragma once
// The celebration of a gun level never reached before: the two merged guns show, then
// vanish in a flash ("CircleFL") and the new gun appears, with its card (name, level,
// description, stat bars sliding from the previous gun's values). While it shows,
// auto-merge waits (MainUI::IsDuringShowMergeMaxGun). During the new-player guide the
// reveal ends by pointing guide step 3 at the back button, whose tap closes that step.
#include <functional>

#include "platform/routine.h"
#include "screens/gun_card.h"
#include "ui/ui_base.h"

namespace platform {
class Node;
}

namespace screens {

class WeapItem;

class MergeNewMaxGunUI final : public ui::UIBase {
 public:
  static constexpr float FirstWait = 0.5f;  // the two old guns show alone
  static constexpr float FlashWait = 0.1f;  // the flash, then the new gun
  static constexpr GunCard::Divisors BarDivisors{300, 50, 300};

  // Shows guns of level `start` merging into the new level `end`; `ac` runs when the
  // back button closes the popup.
  void Merge(int start, int end, std::function<void()> ac);
  void OnClickBackBtn();

  int FromLevel() const { return start_; }
  int ToLevel() const { return end_; }
  // The new gun shows (the reveal is over).
  bool Revealed() const;
  const GunCard& Card() const { return card; }

 protected:
  void OnCreate() override;
  void OnClose() override;
  void Update() override;

 private:
  platform::Routine Reveal();

  platform::widgets::Button* BackBtn = nullptr;
  WeapItem* item = nullptr;
  WeapItem* item1 = nullptr;
  WeapItem* item2 = nullptr;
  platform::Node* CircleFL = nullptr;
  GunCard card;
  platform::RoutineId reveal_ = 0;
  int start_ = 0;
  int end_ = 0;
};

}  // namespace screens
