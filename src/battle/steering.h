#pragma once
// The steering pad's rule, apart from the widget: where the finger is against the origin
// it was pressed at decides the direction, and the origin follows a finger that goes past
// full steering so that turning back takes effect at once.
#include <optional>

namespace battle {

struct SteerStep {
  float dir = 0;      // -1..1, handed to PlayerCtrl::MoveDir
  float originX = 0;  // the origin after this drag event
};

// Nothing when the finger is less than one screen unit from the origin.
std::optional<SteerStep> Steer(float originX, float pointerX);

}  // namespace battle
