#pragma once
// A scroll view: the player drags its content inside a viewport. Past the edges the
// content stretches with resistance and springs back (elastic), stops dead (clamped) or
// moves freely (unrestricted); let go, it coasts with its release speed, which decays by
// the deceleration rate per second. Positions are the content's anchored position, in
// canvas units; the normalised position runs from 0 (content's left or bottom edge at
// the viewport's) to 1 (right or top edge at the viewport's). Motion uses real time.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_event.h"

namespace platform::widgets {

class RectTransform;

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  UiEvent<Vector2> onValueChanged;  // the normalised position

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The own rectangle when no viewport is named.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 p);
  float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
  float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
  // Also stops the coasting along that axis.
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAlong(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAlong(1, v); }

  void OnInitializePotentialDrag(PointerEventData&) override { velocity_ = {}; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData&) override { dragging_ = false; }

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Rect view, content;  // in the viewport's space
  };
  void Resolve(bool warn);
  Bounds Measure() const;
  // What must be added to the content position, moved by `delta`, to bring its edges
  // back inside the view.
  Vector2 Offset(const Bounds& b, Vector2 delta) const;
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(int axis, float value);
  void SetContentPosition(Vector2 position);
  bool Usable() const;

  std::string contentPath_, viewportPath_;
  Handle<RectTransform> content_, viewport_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_, contentStart_;
  Vector2 previousPosition_;
  Rect previousView_, previousContent_;
};

}  // namespace platform::widgets
