#pragma once
#include "platform/math.h"

namespace platform {

// A half line; `direction` is a unit vector.
struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
