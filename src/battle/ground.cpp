/*
 * Caps a turn by slerping the fraction maxDegrees / angle: 90° capped at 30° goes a third of the
 * way.
 */
#include "battle/ground.h"

namespace battle {

platform::Quaternion RotateTowards(platform::Quaternion from, platform::Quaternion to, float maxDegrees) {
  const float angle = platform::Quaternion::Angle(from, to);
  if (angle <= maxDegrees || angle < 1e-6f) return to;
  return platform::Quaternion::Slerp(from, to, maxDegrees / angle);
}

}  // namespace battle
