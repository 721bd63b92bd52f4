#pragma once
// A sort key for ordering items by angle: sorted with operator<, a list of them runs from
// the largest angle down.
namespace ui {

struct SortAngle {
  int Index = 0;
  float Angle = 0;

  // `a` comes first when its angle is the larger: b.Angle is compared with a.Angle.
  friend bool operator<(const SortAngle& a, const SortAngle& b) { return b.Angle < a.Angle; }
  // The three-way form of the same comparison: negative when `a` sorts first.
  static int CompareTo(const SortAngle& a, const SortAngle& b) {
    if (b.Angle < a.Angle) return -1;
    return a.Angle < b.Angle ? 1 : 0;
  }
};

}  // namespace ui
