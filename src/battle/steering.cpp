/*
 * Turns a horizontal drag into a clamped direction and an origin that trails the finger.
 */
#include "battle/steering.h"

#include <algorithm>
#include <cmath>

#include "core/data_config.h"

namespace battle {

std::optional<SteerStep> Steer(float originX, float pointerX) {
  const float dx = pointerX - originX;
  if (std::fabs(dx) < 1) return std::nullopt;
  const float range = core::DataConfig::RemoteSensingR;
  const float d = dx / range;
  const float s = d > 0 ? 1.0f : -1.0f;
  const float a = std::clamp(std::fabs(d), 0.0f, 1.0f);
  SteerStep step{s * a, originX};
  // If range were 100, origin 0 and pointer 150 would give dir 1 and origin 50.
  if (a >= 1) step.originX = pointerX - s * range;
  return step;
}

}  // namespace battle
