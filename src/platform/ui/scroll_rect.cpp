/*
 * Moves a content rectangle inside a viewport by dragging, coasting and springing back. OnDrag
 * places the content relative to where the drag began; LateUpdate moves it after release, measures
 * its speed during a drag and reports changes. Both use Measure to bring content and view into one
 * space, and Offset to find the correction that returns an edge to the view. Measure and
 * SetContentPosition dereference the handles unchecked, so their callers test Usable first.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/ui/node_ref.h"
#include "platform/ui/rect_transform.h"

namespace platform::widgets {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretch` past an edge actually goes: less and less.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretch < 0 ? -1.0f : 1.0f;
  // The result approaches viewSize but stays below it: a pull of 100 in a view of 500 gives (1 - 1
  // / 1.11) * 500, about 49.5.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target`; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

// Takes the minimum and maximum over the four corners, since rotated content need not have its
// first corner at the lower left.
Rect BoundsOf(const std::array<Vector3, 4>& corners) {
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{-lo.x, -lo.y};
  for (const Vector3& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void ScrollRect::Awake() { Resolve(true); }

// Runs silently from Deserialize and again with warnings from Awake, when a target missing earlier
// may exist. A handle that is already set is kept.
void ScrollRect::Resolve(bool warn) {
  if (!content_ && !contentPath_.empty()) content_ = FindByPath<RectTransform>(*this, contentPath_, "content", warn);
  if (!viewport_ && !viewportPath_.empty())
    viewport_ = FindByPath<RectTransform>(*this, viewportPath_, "viewport", warn);
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetNode().GetComponent<RectTransform>();
}

bool ScrollRect::Usable() const { return content_.Get() && Viewport() && content_.Get() != Viewport(); }

ScrollRect::Bounds ScrollRect::Measure() const {
  const RectTransform& view = *Viewport();
  const RectTransform& content = *content_.Get();
  // The size is from the last layout pass, but the corners go through the nodes' transforms, so a
  // move made this frame already counts.
  const Rect r = content.GetRect();
  std::array<Vector3, 4> corners;
  const Vector2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i)
    corners[i] = view.GetNode().InverseTransformPoint(content.GetNode().TransformPoint({local[i].x, local[i].y, 0}));
  Bounds b{view.GetRect(), BoundsOf(corners)};
  // Content smaller than the view counts as the view's size, kept about the content's pivot.
  const Vector2 pivot = content.Pivot();
  // Content 300 wide in a view of 400 has an excess of 100: pivot 0 keeps its left edge in place,
  // pivot 1 moves that edge 100 to the left and keeps the right one.
  if (float excess = b.view.width - b.content.width; excess > 0) {
    b.content.x -= excess * pivot.x;
    b.content.width = b.view.width;
  }
  if (float excess = b.view.height - b.content.height; excess > 0) {
    b.content.y -= excess * pivot.y;
    b.content.height = b.view.height;
  }
  return b;
}

// With a view from 0 to 100, content that would span 10 to 210 gets -10, and content that would
// span -250 to 50 gets 50. Gaps within 0.001 count as none, so rounding does not start a
// correction.
Vector2 ScrollRect::Offset(const Bounds& b, Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    const float min = At(b.content.Min(), axis) + At(delta, axis);
    const float max = At(b.content.Max(), axis) + At(delta, axis);
    const float minOffset = At(b.view.Min(), axis) - min;
    const float maxOffset = At(b.view.Max(), axis) - max;
    if (minOffset < -0.001f)
      At(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      At(offset, axis) = maxOffset;
  }
  return offset;
}

// A disabled axis keeps its current coordinate, and an unchanged position is not written to the
// node.
void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform& content = *content_.Get();
  const Vector2 current = content.AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (!(position == current)) content.SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!Usable() || !IsActiveAndEnabled()) return;
  if (!Viewport()->ScreenPointToLocal(e.position, pointerStart_)) return;
  contentStart_ = content_->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !Usable()) return;
  Vector2 local;
  if (!Viewport()->ScreenPointToLocal(e.position, local)) return;
  // Measured from the drag's start rather than from the last event, so the resistance applied
  // below does not build up from one event to the next.
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Bounds b = Measure();
  const Vector2 offset = Offset(b, position - content_->AnchoredPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already put the content back at the edge; this returns the softened part of
    // the pull. With offset -100 and a view of 500, the content ends about 49.5 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  if (!Usable()) return;
  const float dt = static_cast<float>(Engine::Current().GetTime().unscaledDeltaTime);
  // Also guards the division by dt where the drag speed is measured.
  if (dt <= 0) return;
  Bounds b = Measure();
  const Vector2 offset = Offset(b, {});
  RectTransform& content = *content_.Get();
  if (!dragging_ && (!(offset == Vector2::Zero()) || !(velocity_ == Vector2::Zero()))) {
    Vector2 position = content.AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = At(velocity_, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        At(position, axis) =
            SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed
        // of 1000 falls to about 367 after half a second.
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    // b was measured before the move, so the distance moved is passed as the delta.
    if (movementType == MovementType::Clamped) position = position + Offset(b, position - content.AnchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    // previousPosition_ still holds the value last recorded, so this must run before it is updated
    // below. The blend, about 0.17 at 60 frames per second, smooths out uneven pointer steps.
    const Vector2 measured = (content.AnchoredPosition() - previousPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
  }
  b = Measure();
  const Vector2 position = content.AnchoredPosition();
  if (!(b.view == previousView_) || !(b.content == previousContent_) || !(position == previousPosition_)) {
    // Stored before the listeners run, so a move made by one of them is noticed in the next frame.
    previousView_ = b.view;
    previousContent_ = b.content;
    previousPosition_ = position;
    onValueChanged.Invoke(GetNode().Name(), NormalizedPosition());
  }
}

float ScrollRect::NormalizedAlong(int axis) const {
  if (!Usable()) return 0;
  const Bounds b = Measure();
  const float contentSize = At(b.content.Size(), axis), viewSize = At(b.view.Size(), axis);
  const float viewMin = At(b.view.Min(), axis), contentMin = At(b.content.Min(), axis);
  // Nothing is hidden here, so the division below would be by nearly zero; the answer is one end
  // or the other.
  if (contentSize <= viewSize + 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
  // Content 1000 wide starting at -150, in a view of 400 starting at 0, gives 150 / 600 = 0.25.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

// Inverts NormalizedAlong: 0.25 with 600 hidden puts the content's edge 150 before the view's. It
// writes the position directly, so it also works on an axis closed to dragging, and it does not
// clamp the value.
void ScrollRect::SetNormalizedAlong(int axis, float value) {
  if (!Usable()) return;
  const Bounds b = Measure();
  const float hidden = At(b.content.Size(), axis) - At(b.view.Size(), axis);
  const float wantedMin = At(b.view.Min(), axis) - value * hidden;
  RectTransform& content = *content_.Get();
  Vector2 position = content.AnchoredPosition();
  const float move = wantedMin - At(b.content.Min(), axis);
  if (std::fabs(move) > 0.01f) {
    At(position, axis) += move;
    content.SetAnchoredPosition(position);
  }
  At(velocity_, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAlong(0, p.x);
  SetNormalizedAlong(1, p.y);
}

void ScrollRect::Deserialize(const nlohmann::json& fields) {
  LayoutFields f(fields, *this);
  f.Read("content", contentPath_);
  f.Read("viewport", viewportPath_);
  f.Read("horizontal", horizontal);
  f.Read("vertical", vertical);
  f.ReadEnum("movementType", movementType,
             {{"Unrestricted", MovementType::Unrestricted},
              {"Elastic", MovementType::Elastic},
              {"Clamped", MovementType::Clamped}});
  f.Read("elasticity", elasticity);
  f.Read("inertia", inertia);
  f.Read("decelerationRate", decelerationRate);
  // No warning yet, as Awake tries again.
  Resolve(false);
}

}  // namespace platform::widgets
