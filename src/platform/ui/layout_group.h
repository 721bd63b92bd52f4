#pragma once
// Layout groups size and place the active children of their node (those with a
// RectTransform) during the layout pass, in sibling order, inside the node's rectangle
// less its padding.
#include <array>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/text_anchor.h"

namespace platform::widgets {

class RectTransform;
struct Rect;

// The values that shape an arrangement, for the layout pass to notice a change to the
// plain fields below.
using LayoutSettings = std::array<float, 14>;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children in the rectangle `self` has now.
  virtual void Arrange(RectTransform& self) = 0;
  // The size that holds every child with padding and spacing, for a content size fitter.
  virtual Vector2 PreferredSize(const RectTransform& self) const = 0;
  virtual LayoutSettings Settings() const;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  // The children that take part, in sibling order, into children_ (reused every pass, so
  // a pass allocates nothing once it has seen its largest list).
  void Children(const RectTransform& self) const;
  static Vector2 ChildSize(const RectTransform& self, const RectTransform& child);
  // Places one child: `slotMin` is its lower-left corner inside the parent's rectangle.
  static void Place(RectTransform& self, RectTransform& child, Vector2 slotMin, Vector2 size);

  mutable std::vector<RectTransform*> children_;
};

// A row (horizontal) or a column (vertical) of children with one spacing between them.
// With control of a size, children along the axis share the inner length equally and
// across the axis fill the inner breadth; otherwise they keep their own sizes.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;

  void Arrange(RectTransform& self) override;
  Vector2 PreferredSize(const RectTransform& self) const override;
  LayoutSettings Settings() const override;
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;                    // 0 = horizontal, 1 = vertical
  std::vector<Vector2> sizes_;  // beside children_, reused
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

// Equal cells in rows (start axis horizontal: fill a row left to right, then the next
// row below) or columns, starting from a corner; the column or row count is fixed by the
// constraint or, when flexible, as many as fit.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange(RectTransform& self) override;
  Vector2 PreferredSize(const RectTransform& self) const override;
  LayoutSettings Settings() const override;
  void Deserialize(const nlohmann::json& fields) override;

 private:
  // Columns and rows for `count` children in a rectangle of `size`.
  void Shape(int count, Vector2 size, int& columns, int& rows) const;
};

// Sizes its own rectangle to the preferred size of the layout group on its node, on the
// axes it is told to (the content of a scroll view grows with its list).
class ContentSizeFitter final : public Component {
 public:
  bool fitWidth = false;
  bool fitHeight = false;

  void Fit(RectTransform& self);
  LayoutSettings Settings() const { return {fitWidth ? 1.0f : 0.0f, fitHeight ? 1.0f : 0.0f}; }
  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace platform::widgets
