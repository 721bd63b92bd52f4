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
