/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the track in SetFromPointer, then goes through SetNormalizedValue
 * and SetValue to Set, which clamps, stores, redraws and notifies in that order. Changes to the
 * range or to whole numbers pass through Set too, so they can notify listeners as well.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/ui/node_ref.h"
#include "platform/ui/rect_transform.h"

namespace platform::widgets {

void Slider::Awake() { Resolve(true); }

// UpdateVisuals runs even when nothing was found, since either part may be absent.
void Slider::Resolve(bool warn) {
  if (!fillPath_.empty() && !fill_) fill_ = FindByPath<RectTransform>(*this, fillPath_, "fillRect", warn);
  if (!handlePath_.empty() && !handle_) handle_ = FindByPath<RectTransform>(*this, handlePath_, "handleRect", warn);
  UpdateVisuals();
}

int Slider::Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

bool Slider::Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

float Slider::Clamp(float value) const {
  float v = std::clamp(value, min_, max_);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  float v = Clamp(value);
  // Compared after clamping, so pushing past an end where the value already rests notifies nobody.
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(GetNode().Name(), value_);
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  // std::clamp requires the lower bound not to exceed the upper one.
  max_ = std::max(min, max);
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

// An empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const int axis = Axis();
  auto setAxis = [axis](Vector2 v, float x) { return axis == 0 ? Vector2{x, v.y} : Vector2{v.x, x}; };
  if (RectTransform* fill = fill_.Get()) {
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The anchors across the axis are
    // left as they are.
    fill->SetAnchorMin(setAxis(fill->AnchorMin(), Reversed() ? 1 - t : 0));
    fill->SetAnchorMax(setAxis(fill->AnchorMax(), Reversed() ? 1 : t));
  }
  if (RectTransform* handle = handle_.Get()) {
    float at = Reversed() ? 1 - t : t;
    handle->SetAnchorMin(setAxis(handle->AnchorMin(), at));
    handle->SetAnchorMax(setAxis(handle->AnchorMax(), at));
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  if (!interactable) return;
  // The track is the area the handle or the fill moves in.
  RectTransform* track = nullptr;
  // The handle's parent is preferred, then the fill's; the slider's own rectangle is the fallback.
  for (RectTransform* part : {handle_.Get(), fill_.Get()})
    if (part && part->GetNode().Parent())
      if ((track = part->GetNode().Parent()->GetComponent<RectTransform>())) break;
  if (!track) track = GetNode().GetComponent<RectTransform>();
  Vector2 local;
  if (!track || !track->ScreenPointToLocal(screen, local)) return;
  Rect r = track->GetRect();
  const int axis = Axis();
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  // A track from -100 to 100 touched at 50 gives 150 / 200 = 0.75. A drag beyond the ends leaves 0
  // to 1 and is clamped by SetNormalizedValue.
  float t = ((axis == 0 ? local.x - r.x : local.y - r.y)) / size;
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromPointer(e.position); }

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

void Slider::Deserialize(const nlohmann::json& fields) {
  LayoutFields f(fields, *this);
  // Read into locals so that the value is clamped only once both limits and the whole-number flag
  // are known.
  float min = min_, max = max_, value = value_;
  f.Read("minValue", min);
  f.Read("maxValue", max);
  f.Read("wholeNumbers", wholeNumbers_);
  f.Read("value", value);
  f.Read("interactable", interactable);
  f.ReadEnum("direction", direction,
             {{"LeftToRight", Direction::LeftToRight},
              {"RightToLeft", Direction::RightToLeft},
              {"BottomToTop", Direction::BottomToTop},
              {"TopToBottom", Direction::TopToBottom}});
  f.Read("fillRect", fillPath_);
  f.Read("handleRect", handlePath_);
  min_ = min;
  max_ = std::max(min, max);
  // Assigned directly instead of through Set, so loading runs no listeners; Resolve then updates
  // the visuals.
  value_ = Clamp(value);
  Resolve(false);
}

}  // namespace platform::widgets
