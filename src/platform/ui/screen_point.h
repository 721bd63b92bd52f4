#pragma once
// Where a node shows on the screen, for the headless driver's click and drag commands.
#include <optional>

#include "platform/math.h"

namespace platform {
class Node;
}

namespace platform::widgets {

// The screen pixel at the centre of the node's rectangle, on the layout as it stands now;
// empty when the node is inactive, has no RectTransform or lies in no active canvas.
std::optional<Vector2> ScreenCenterOf(const Node& node);

}  // namespace platform::widgets
