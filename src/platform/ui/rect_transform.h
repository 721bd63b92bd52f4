#pragma once
// The layout rectangle of a UI node. Its anchors are fractions of the parent's rectangle,
// its pivot a fraction of its own; the node's local position is the pivot's place in the
// parent, so moving the node (SetPosition, tweens) and setting the anchored position are
// the same thing seen two ways.
//
// Sizes, rectangles and corners are those of the last layout pass (UiLayout runs it every
// frame after LateUpdate; UiLayout::Rebuild() runs it at once). Every setter announces
// the change to the pass. World space of the UI is
// canvas units of the root canvas: (0, 0) its lower-left corner, y up.
#include <array>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/rect.h"

namespace platform::widgets {

class RectTransform final : public Component {
 public:
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);

  // The pivot relative to the anchor reference point (the anchors' box in the parent,
  // taken at the pivot fraction).
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Lower-left and upper-right edges relative to the anchors' corners.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // In the node's own space: the pivot is (0, 0).
  Rect GetRect() const { return rect_; }
  Vector2 Size() const { return rect_.Size(); }
  // Lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> WorldCorners() const { return worldCorners_; }
  std::array<Vector2, 4> ScreenCorners() const;
  Vector2 ScreenCenter() const;
  // The point of the screen in this rectangle's own space (pivot at 0); false when the
  // rectangle was not laid out in an active canvas.
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;
  // Laid out in the last pass, under an active canvas.
  bool IsLaidOut() const;
  // Screen pixels per canvas unit of its canvas.
  float ScreenScale() const { return screenScale_; }
  // The layout pass (UiLayout::PassCount) that last computed this rectangle; a pass
  // computes only what changed. 0: never.
  unsigned ComputedInPass() const { return computed_; }

  void Deserialize(const nlohmann::json& fields) override;

 private:
  friend class UiLayout;
  friend class LayoutGroup;

  // Size from the parent's rectangle; keeps the anchored position when the anchor
  // reference point moves.
  void Recalculate(const Rect& parent);
  // For a layout group: the child's size and pivot position in the parent's space.
  void SetDriven(const Rect& parent, Vector2 size, Vector2 localPivot);
  Vector2 AnchorReference(const Rect& parent) const;
  Vector2 SizeIn(const Rect& parent) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchorRef_;  // where the anchored position is measured from, in the parent's space
  Rect rect_{-50, -50, 100, 100};
  std::array<Vector3, 4> worldCorners_{};
  float screenScale_ = 1;
  unsigned walk_ = 0;      // the last whole walk that reached it (UiLayout::WalkCount)
  unsigned computed_ = 0;  // the last pass that computed it
};

}  // namespace platform::widgets
