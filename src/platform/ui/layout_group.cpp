/*
 * Arranges child rectangles in rows, columns or grids and measures the room they need. Arrange and
 * PreferredSize each begin by refilling the shared children_ list, so neither depends on what the
 * other left there. Arrange then works out the size of the whole block, aligns it within the
 * padded rectangle and hands each slot to Place, which turns a corner into a pivot position. With
 * y pointing up, rows are counted down from a top edge. The fitter asks the group on its own node
 * for a preferred size and applies it to the rectangle.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/ui/rect_transform.h"

namespace platform::widgets {

namespace {

struct Inner {
  Vector2 min, size;
};

Inner InnerBox(const Rect& r, const Padding& p) {
  return {{r.x + p.left, r.y + p.bottom}, {r.width - p.left - p.right, r.height - p.top - p.bottom}};
}

// Returns a reference, so the same code can read and write either axis; the cross axis is 1 -
// axis.
float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void LayoutGroup::Children(const RectTransform& self) const {
  std::vector<RectTransform*>& out = children_;
  out.clear();
  const Node& node = self.GetNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.Child(i);
    // Tests the child's own flag, not its ancestors'; a skipped child leaves no gap in the
    // arrangement.
    if (!child->ActiveSelf()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  }
}

Vector2 LayoutGroup::ChildSize(const RectTransform& self, const RectTransform& child) {
  return child.SizeIn(self.GetRect());
}

void LayoutGroup::Place(RectTransform& self, RectTransform& child, Vector2 slotMin, Vector2 size) {
  // The pivot is a fraction of the size: corner (10, 20), size (100, 50) and pivot (0.5, 0.5) give
  // position (60, 45).
  Vector2 pivot = child.Pivot();
  child.SetDriven(self.GetRect(), size, {slotMin.x + pivot.x * size.x, slotMin.y + pivot.y * size.y});
}

LayoutSettings LayoutGroup::Settings() const {
  // Fills slots 0 to 4 and leaves the rest zero. Derived groups write from slot 5 on, so another
  // value here means moving their indices.
  return {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment)};
}

void LayoutGroup::Deserialize(const nlohmann::json& fields) {
  LayoutFields f(fields, *this);
  // Starts from the current padding, so a value that cannot be read changes nothing. The order is
  // left, right, top, bottom.
  std::array<float, 4> p{padding.left, padding.right, padding.top, padding.bottom};
  f.Read("padding", p);
  padding = {p[0], p[1], p[2], p[3]};
  f.ReadEnum("childAlignment", childAlignment, TextAnchorNames);
}

// --- rows and columns

LayoutSettings LinearLayoutGroup::Settings() const {
  LayoutSettings s = LayoutGroup::Settings();
  s[5] = spacing;
  s[6] = childControlWidth ? 1.0f : 0.0f;
  s[7] = childControlHeight ? 1.0f : 0.0f;
  return s;
}

void LinearLayoutGroup::Arrange(RectTransform& self) {
  Children(self);
  const std::vector<RectTransform*>& children = children_;
  // Also keeps n above zero for the division below.
  if (children.empty()) return;
  const int cross = 1 - axis_;
  Inner inner = InnerBox(self.GetRect(), padding);
  const float n = static_cast<float>(children.size());
  const bool controlAlong = axis_ == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = axis_ == 0 ? childControlHeight : childControlWidth;

  // The total must be known before the first child can be placed, so sizes are gathered first,
  // index for index with children.
  std::vector<Vector2>& sizes = sizes_;
  sizes.clear();
  float total = spacing * (n - 1);
  for (RectTransform* child : children) {
    Vector2 size = ChildSize(self, *child);
    // Gaps come off first: an inner width of 320 with spacing 10 and three children gives (320 -
    // 20) / 3 = 100 each. Gaps wider than the rectangle give 0, not a negative size.
    if (controlAlong) Along(size, axis_) = std::max(0.0f, (Along(inner.size, axis_) - spacing * (n - 1)) / n);
    if (controlCross) Along(size, cross) = Along(inner.size, cross);
    total += Along(size, axis_);
    sizes.push_back(size);
  }

  // The fraction divides the space the block leaves free: a row of 200 in an inner width of 300
  // starts 0, 50 or 100 in for fractions 0, 0.5 and 1. Across the axis each child is aligned on
  // its own.
  Vector2 f = AnchorFraction(childAlignment);
  if (axis_ == 0) {
    float x = inner.min.x + (inner.size.x - total) * f.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
      float y = inner.min.y + (inner.size.y - sizes[i].y) * f.y;
      Place(self, *children[i], {x, y}, sizes[i]);
      x += sizes[i].x + spacing;
    }
  } else {
    // Columns run downwards from the top of the block.
    float top = inner.min.y + total + (inner.size.y - total) * f.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
      float x = inner.min.x + (inner.size.x - sizes[i].x) * f.x;
      Place(self, *children[i], {x, top - sizes[i].y}, sizes[i]);
      top -= sizes[i].y + spacing;
    }
  }
}

Vector2 LinearLayoutGroup::PreferredSize(const RectTransform& self) const {
  Children(self);
  const std::vector<RectTransform*>& children = children_;
  Vector2 out{padding.left + padding.right, padding.top + padding.bottom};
  // The empty case is split off because size() - 1 is unsigned and would wrap to a huge count.
  float along = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
  float across = 0;
  for (RectTransform* child : children) {
    Vector2 size = ChildSize(self, *child);
    along += Along(size, axis_);
    across = std::max(across, Along(size, 1 - axis_));
  }
  Along(out, axis_) += along;
  Along(out, 1 - axis_) += across;
  return out;
}

void LinearLayoutGroup::Deserialize(const nlohmann::json& fields) {
  LayoutGroup::Deserialize(fields);
  LayoutFields f(fields, *this);
  f.Read("spacing", spacing);
  f.Read("childControlWidth", childControlWidth);
  f.Read("childControlHeight", childControlHeight);
}

// --- grid

LayoutSettings GridLayoutGroup::Settings() const {
  LayoutSettings s = LayoutGroup::Settings();
  s[5] = cellSize.x;
  s[6] = cellSize.y;
  s[7] = spacing.x;
  s[8] = spacing.y;
  s[9] = static_cast<float>(startCorner);
  s[10] = static_cast<float>(startAxis);
  s[11] = static_cast<float>(constraint);
  s[12] = static_cast<float>(constraintCount);
  return s;
}

void GridLayoutGroup::Shape(int count, Vector2 size, int& columns, int& rows) const {
  // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  // At least 1, since it becomes a divisor below.
  const int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      rows = ceilDiv(std::max(count, 1), columns);
      break;
    case Constraint::FixedRowCount:
      rows = fixed;
      columns = ceilDiv(std::max(count, 1), rows);
      break;
    case Constraint::Flexible:
      if (startAxis == Axis::Horizontal) {
        // Cells need one gap fewer than their number, so one gap is added to the width: 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small extra keeps float
        // rounding from losing a column that fits exactly, and a narrow rectangle still gets one.
        columns = std::max(1, static_cast<int>(std::floor((size.x + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = ceilDiv(std::max(count, 1), columns);
      } else {
        rows = std::max(1, static_cast<int>(std::floor((size.y + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
        columns = ceilDiv(std::max(count, 1), rows);
      }
      break;
  }
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  Children(self);
  const std::vector<RectTransform*>& children = children_;
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  Inner inner = InnerBox(self.GetRect(), padding);
  int columns = 1, rows = 1;
  Shape(count, inner.size, columns, rows);
  // A short list fills only part of the first row (or column).
  if (startAxis == Axis::Horizontal) {
    // Two children where three columns fit make a block two cells wide, so alignment centres the
    // cells in use. Rows are then recounted: 4 children with 3 fixed rows get 2 columns from
    // Shape, and filling by rows needs only 2 rows.
    columns = std::clamp(columns, 1, count);
    rows = (count + columns - 1) / columns;
  } else {
    rows = std::clamp(rows, 1, count);
    columns = (count + rows - 1) / rows;
  }
  const Vector2 step{cellSize.x + spacing.x, cellSize.y + spacing.y};
  const Vector2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vector2 f = AnchorFraction(childAlignment);
  const float left = inner.min.x + (inner.size.x - block.x) * f.x;
  // The upper edge of the block: its aligned lower edge plus its height.
  const float top = inner.min.y + block.y + (inner.size.y - block.y) * f.y;
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  for (int i = 0; i < count; ++i) {
    // With 5 children in 3 columns, child 3 falls in column 0 of row 1. Starting from the right
    // mirrors that to column 2, and starting from the bottom turns row 1 of 2 into row 0.
    int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
    int row = startAxis == Axis::Horizontal ? i / columns : i % rows;  // 0 = top row
    if (fromRight) column = columns - 1 - column;
    if (fromBottom) row = rows - 1 - row;
    // Taking off the cell height goes from the slot's top to its lower corner: top 300, row 1,
    // step 110 and height 100 give 90.
    Vector2 slotMin{left + column * step.x, top - row * step.y - cellSize.y};
    Place(self, *children[i], slotMin, cellSize);
  }
}

Vector2 GridLayoutGroup::PreferredSize(const RectTransform& self) const {
  Children(self);
  const std::vector<RectTransform*>& children = children_;
  const int count = static_cast<int>(children.size());
  int columns = 1, rows = 1;
  // A flexible grid is measured against the rectangle's current size, so its preferred size can
  // change with it.
  Shape(count, InnerBox(self.GetRect(), padding).size, columns, rows);
  // Shape reports at least one column and row, so an empty grid is reset here and asks for its
  // padding alone.
  if (count == 0) columns = rows = 0;
  // Three cells of 100 with gaps of 10 take 320; without the test, zero cells would give minus one
  // gap.
  auto extent = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };
  return {padding.left + padding.right + extent(columns, cellSize.x, spacing.x),
          padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Deserialize(const nlohmann::json& fields) {
  LayoutGroup::Deserialize(fields);
  LayoutFields f(fields, *this);
  f.Read("cellSize", cellSize);
  f.Read("spacing", spacing);
  f.ReadEnum("startCorner", startCorner,
             {{"UpperLeft", Corner::UpperLeft},
              {"UpperRight", Corner::UpperRight},
              {"LowerLeft", Corner::LowerLeft},
              {"LowerRight", Corner::LowerRight}});
  f.ReadEnum("startAxis", startAxis, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
  f.ReadEnum("constraint", constraint,
             {{"Flexible", Constraint::Flexible},
              {"FixedColumnCount", Constraint::FixedColumnCount},
              {"FixedRowCount", Constraint::FixedRowCount}});
  f.Read("constraintCount", constraintCount);
}

// --- fitter

void ContentSizeFitter::Fit(RectTransform& self) {
  auto* group = GetNode().GetComponent<LayoutGroup>();
  // With no enabled group to measure, the rectangle keeps its size.
  if (!group || !group->IsActiveAndEnabled()) return;
  // Measured once for both axes, before either size is changed.
  Vector2 preferred = group->PreferredSize(self);
  if (fitWidth) self.SetSizeWithCurrentAnchors(0, preferred.x);
  if (fitHeight) self.SetSizeWithCurrentAnchors(1, preferred.y);
}

void ContentSizeFitter::Deserialize(const nlohmann::json& fields) {
  LayoutFields f(fields, *this);
  f.Read("fitWidth", fitWidth);
  f.Read("fitHeight", fitHeight);
}

}  // namespace platform::widgets
