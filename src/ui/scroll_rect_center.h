#pragma once
// Snaps a list to the child nearest the content's position when a drag ends, then glides
// the content's local x (horizontal) or y (vertical) there. The centring offset of every
// child comes from the content's layout group: child sizes and spacing of a list along
// the scroll direction, or cell size and spacing of a grid (one child per column or row);
// padding is not counted. The positions assume the scroll view's pivot on its leading
// edge (left for horizontal, top for vertical) and the content hung from that edge, as
// the list prefabs are built. Sits on the node of the ScrollRect and makes it
// unrestricted, since this component does the stopping. Layout fields: "Dir"
// ("Horizontal", "Vertical"), "MoveToCenterSpeed".
#include <vector>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"
#include "platform/ui/event_handlers.h"

namespace platform::widgets {
class ScrollRect;
}

namespace ui {

enum class ScrollDir { Horizontal = 0, Vertical = 1 };

class ScrollRectCenter final : public platform::Component,
                               public platform::widgets::IBeginDragHandler,
                               public platform::widgets::IEndDragHandler {
 public:
  ScrollDir Dir = ScrollDir::Horizontal;
  float MoveToCenterSpeed = 20;

  // The child being centred; null without content or when no child is chosen.
  platform::Node* CurCenterChildItem() const;
  int CurCenterChildIndex() const { return _curCenterChildIndex; }
  bool IsCentering() const { return _isCentering; }
  float TargetPos() const { return _targetPos; }
  // The content position that centres each child, as last measured.
  const std::vector<float>& ChildrenPos() const { return _childrenPos; }

  // The drag itself is the scroll view's; only its beginning and end matter here.
  void OnBeginDrag(platform::widgets::PointerEventData&) override;
  void OnEndDrag(platform::widgets::PointerEventData&) override;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Fills _childrenPos from the current rectangles; false (with one error when `report`)
  // when the layout group does not fit the direction.
  bool MeasureChildren(bool report);
  float ContentPos() const;

  bool _isCentering = false;
  platform::Handle<platform::widgets::ScrollRect> _scrollView;
  platform::Handle<platform::Node> _content;
  std::vector<float> _childrenPos;
  float _targetPos = 0;
  int _curCenterChildIndex = -1;
  bool measurable_ = false;  // the start found a scroll view and a layout group that fit Dir
};

}  // namespace ui
