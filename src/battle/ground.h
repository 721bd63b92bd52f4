#pragma once
// Measures on the ground plane (heights ignored), where the battle's rules of aim, reach
// and pickup are taken.
#include <cmath>

#include "platform/math.h"

namespace battle {

inline platform::Vector3 Flat(platform::Vector3 v) { return {v.x, 0, v.z}; }

inline float GroundDistance(platform::Vector3 a, platform::Vector3 b) { return Flat(a - b).Magnitude(); }

// Degrees between the world forward axis and `v` laid on the ground; 0 for no direction.
inline float GroundAngle(platform::Vector3 v) {
  const float length = std::sqrt(v.x * v.x + v.z * v.z);
  if (length < 1e-15f) return 0;
  const float c = std::fmax(-1.0f, std::fmin(1.0f, v.z / length));
  return std::acos(c) * 57.29577951308232f;
}

// Turns `from` toward `to` by at most `maxDegrees`.
platform::Quaternion RotateTowards(platform::Quaternion from, platform::Quaternion to, float maxDegrees);

}  // namespace battle
