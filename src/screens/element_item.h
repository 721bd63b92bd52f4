#pragma once
// One cell of the merge board. It shows the gun of its grid cell, pays that gun's gold
// every few seconds while the board is open, and hands the finger's press, drag, enter,
// exit and release to MainUI, which decides what a drag does.
//
// Children by node name (the layout's contract): "bg", "icon" (with a disabled
// TweenRotation: the wobble), "lvlTip" holding the text "lvlNum", "selecetIcon", "eff".
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui/event_handlers.h"

namespace platform {
class Node;
class TweenRotation;
class TweenScale;
namespace widgets {
class Image;
class Text;
}  // namespace widgets
}  // namespace platform

namespace screens {

class ElementItem final : public platform::Component,
                          public platform::widgets::IPointerDownHandler,
                          public platform::widgets::IDragHandler,
                          public platform::widgets::IPointerEnterHandler,
                          public platform::widgets::IPointerExitHandler,
                          public platform::widgets::IPointerUpHandler {
 public:
  static constexpr float IncomeInterval = 3.0f;
  // The first payouts after the board opens are spread out: each cell's first wait is
  // longer by the board's yieldTime, which runs 0.2 s to 2.0 s in steps of 0.3 s and is
  // carried from one opening to the next (MainUI keeps it, one per run).
  static constexpr float FirstYieldTime = 0.2f;
  static constexpr float YieldStep = 0.3f;
  static constexpr float MaxYieldTime = 2.0f;

  // The level stored in this cell of the grid; 0 = empty.
  int mLevel() const;
  // Neither auto-merging nor being filled by a falling box.
  bool IsCanMerge() const { return !isAutoMerging && !isDropping; }

  void PlayShake();
  void StopShake();
  void ChangeScale();
  // (Re)starts the income routine; `isOpen` marks the first wait after the board opened.
  void StartTimer(bool isOpen);
  void StopTimer();

  // The wait before the next payout; a first wait (isOpen, then cleared) adds yieldTime
  // and advances it.
  static float NextWaitTime(bool& isOpen, float& yieldTime);

  void OnPointerDown(platform::widgets::PointerEventData& eventData) override;
  void OnDrag(platform::widgets::PointerEventData& eventData) override;
  void OnPointerEnter(platform::widgets::PointerEventData& eventData) override;
  void OnPointerExit(platform::widgets::PointerEventData& eventData) override;
  void OnPointerUp(platform::widgets::PointerEventData& eventData) override;

  int index = 0;
  platform::widgets::Image* bg = nullptr;
  platform::widgets::Image* icon = nullptr;
  platform::widgets::Text* lvlNum = nullptr;
  platform::Node* lvlTip = nullptr;
  platform::widgets::Image* selecetIcon = nullptr;
  platform::Vector2 lastPoint;
  platform::Node* eff = nullptr;
  bool isAutoMerging = false;
  bool isDropping = false;
  bool isShake = false;
  platform::TweenRotation* tweenR = nullptr;
  platform::TweenScale* tweenS = nullptr;  // never set
  bool isOpen = false;

 protected:
  void Awake() override;

 private:
  platform::Routine Income();
  template <class T>
  T* Child(const char* name) const;

  platform::RoutineId incomeRoutine_ = 0;
};

}  // namespace screens
