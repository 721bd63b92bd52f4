#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle that grows from one
// end and a handle at the value; pressing or dragging on it sets the value from the
// pointer while it is interactable.
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace platform::widgets {

class RectTransform;

class Slider final : public Component,
                     public IPointerDownHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;
  Direction direction = Direction::LeftToRight;
  bool interactable = true;

  float Value() const { return value_; }
  // Clamped to the range (and rounded when whole numbers); listeners run when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // A maximum below the minimum is raised to it.
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;

 private:
  void Resolve(bool warn);
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
  int Axis() const;
  bool Reversed() const;

  float value_ = 0, min_ = 0, max_ = 1;
  bool wholeNumbers_ = false;
  std::string fillPath_, handlePath_;
  Handle<RectTransform> fill_, handle_;
};

}  // namespace platform::widgets
