#pragma once
// An axis-aligned rectangle: x, y is the lower-left corner, y grows upwards.
#include "platform/math.h"

namespace platform::widgets {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform::widgets
