/*
 * Turns the end of a drag into a glide of the content onto one child. Start resolves the scroll
 * view and the content and keeps in measurable_ whether the layout group suits Dir; without that a
 * release does nothing. OnEndDrag measures again, picks the nearest entry of _childrenPos and sets
 * _targetPos and _isCentering. Update then moves the content each frame until it is close enough,
 * its node is gone or a new drag begins.
 */
#include "ui/scroll_rect_center.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace ui {

namespace {

// Each glide step covers only a fraction of the remaining gap, so the content may never land
// exactly on the target; within this distance, in local units, the glide counts as finished.
constexpr float StopDistance = 0.01f;

platform::Vector2 SizeOf(const platform::Node& node) {
  const auto* rect = node.GetComponent<platform::widgets::RectTransform>();
  return rect ? rect->Size() : platform::Vector2{};
}

}  // namespace

void ScrollRectCenter::Start() {
  _scrollView = GetNode().GetComponent<platform::widgets::ScrollRect>();
  platform::widgets::ScrollRect* view = _scrollView.Get();
  if (!view) {
    platform::Log::Error("ScrollRect is null");
    return;
  }
  if (platform::widgets::RectTransform* content = view->Content()) _content = &content->GetNode();
  if (!_content || !_content->GetComponent<platform::widgets::LayoutGroup>()) {
    platform::Log::Error("LayoutGroup component is null");
    return;
  }
  view->movementType = platform::widgets::ScrollRect::MovementType::Unrestricted;
  measurable_ = MeasureChildren(true);
}

bool ScrollRectCenter::MeasureChildren(bool report) {
  // Cleared before any check, so a failed measurement leaves no stale positions behind.
  _childrenPos.clear();
  platform::Node* content = _content.Get();
  platform::widgets::ScrollRect* view = _scrollView.Get();
  if (!content || !view) return false;
  const auto* group = content->GetComponent<platform::widgets::LayoutGroup>();
  const auto* list = dynamic_cast<const platform::widgets::LinearLayoutGroup*>(group);
  const auto* grid = dynamic_cast<const platform::widgets::GridLayoutGroup*>(group);
  const bool vertical = Dir == ScrollDir::Vertical;
  // A grid has a cell size and spacing on both axes and fits either direction; a list must run
  // along Dir. A missing group fails every cast and so does not fit.
  const bool fits =
      grid || (vertical ? dynamic_cast<const platform::widgets::VerticalLayoutGroup*>(group) != nullptr
                        : dynamic_cast<const platform::widgets::HorizontalLayoutGroup*>(group) != nullptr);
  if (!fits) {
    if (report)
      platform::Log::Error(vertical ? "Vertical ScrollView is using HorizontalLayoutGroup"
                                    : "Horizontal ScrollView is using VerticalLayoutGroup");
    return false;
  }
  const int axis = vertical ? 1 : 0;
  auto along = [axis](platform::Vector2 v) { return axis == 0 ? v.x : v.y; };
  const auto* ownRect = GetNode().GetComponent<platform::widgets::RectTransform>();
  const float viewLength = ownRect ? along(ownRect->Size()) : 0;
  // Vertical content moves up (+) to bring later children in, horizontal content left (-).
  const float sign = vertical ? 1.0f : -1.0f;
  float previous = 0;
  // One entry is pushed per child in child order, so an index into _childrenPos is also a child
  // index; CurCenterChildItem relies on this.
  for (std::size_t i = 0; i < content->ChildCount(); ++i) {
    const float size = grid ? along(grid->cellSize) : along(SizeOf(*content->Child(i)));
    float pos;
    if (i == 0) {
      // Brings the first child's centre to the middle of the view. Horizontal, view 300 and child
      // 100: -(50 - 150) = 100, which moves the child's centre from 50 to 150.
      pos = sign * (size * 0.5f - viewLength * 0.5f);
    } else if (grid) {
      pos = previous + sign * (size + along(grid->spacing));
    } else {
      const float before = along(SizeOf(*content->Child(i - 1)));
      // Neighbouring centres lie half of each child plus the spacing apart. After a 100 wide child
      // at position 100, a 60 wide one with spacing 10 gets 100 - (10 + 30 + 50) = 10.
      pos = previous + sign * (list->spacing + size * 0.5f + before * 0.5f);
    }
    _childrenPos.push_back(pos);
    previous = pos;
  }
  return true;
}

// Needs a live _content, which is dereferenced unchecked; OnEndDrag tests it first.
float ScrollRectCenter::ContentPos() const {
  const platform::Vector3 p = _content->LocalPosition();
  return Dir == ScrollDir::Vertical ? p.y : p.x;
}

void ScrollRectCenter::OnBeginDrag(platform::widgets::PointerEventData&) {
  // Stops Update from pulling the content against the finger during the drag.
  _isCentering = false;
  _curCenterChildIndex = -1;
}

void ScrollRectCenter::OnEndDrag(platform::widgets::PointerEventData&) {
  // Measured again at each release, so the list may change size after the start.
  if (!measurable_ || !_content || !MeasureChildren(false) || _childrenPos.empty()) return;
  const float current = ContentPos();
  // With positions 100 and 10 and the content at 40, the distances are 60 and 30, so child 1 wins.
  // The strict comparison keeps the lower index on a tie.
  int best = 0;
  for (int i = 1; i < static_cast<int>(_childrenPos.size()); ++i)
    if (std::fabs(_childrenPos[i] - current) < std::fabs(_childrenPos[best] - current)) best = i;
  _targetPos = _childrenPos[best];
  _curCenterChildIndex = best;
  _isCentering = true;
  // The release speed would carry the content past the child it has to stop on.
  if (platform::widgets::ScrollRect* view = _scrollView.Get()) view->StopMovement();
}

void ScrollRectCenter::Update() {
  if (!_isCentering) return;
  platform::Node* content = _content.Get();
  if (!content) {
    _isCentering = false;
    return;
  }
  // At speed 20 a 0.016 s frame covers 0.32 of the gap. A 0.1 s frame would give 2 and overshoot,
  // so the cap makes it land on the target.
  const float t =
      std::min(1.0f, MoveToCenterSpeed * static_cast<float>(platform::Engine::Current().GetTime().deltaTime));
  platform::Vector3 p = content->LocalPosition();
  // Refers into the local copy p, so the node moves only at SetLocalPosition and keeps its other
  // coordinates.
  float& coordinate = Dir == ScrollDir::Vertical ? p.y : p.x;
  coordinate += (_targetPos - coordinate) * t;
  content->SetLocalPosition(p);
  if (std::fabs(_targetPos - coordinate) < StopDistance) _isCentering = false;
}

platform::Node* ScrollRectCenter::CurCenterChildItem() const {
  platform::Node* content = _content.Get();
  // The index may outlive the children it was chosen from, so it is checked against the present
  // count.
  if (!content || _curCenterChildIndex < 0 || static_cast<std::size_t>(_curCenterChildIndex) >= content->ChildCount())
    return nullptr;
  return content->Child(static_cast<std::size_t>(_curCenterChildIndex));
}

void ScrollRectCenter::Deserialize(const nlohmann::json& fields) {
  platform::LayoutFields f(fields, *this);
  f.ReadEnum("Dir", Dir, {{"Horizontal", ScrollDir::Horizontal}, {"Vertical", ScrollDir::Vertical}});
  f.Read("MoveToCenterSpeed", MoveToCenterSpeed);
}

}  // namespace ui
