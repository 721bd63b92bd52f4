#pragma once
// The driver's finger: click, press, release, drag, raw pointer, and reading a node's text
// and activity. NAME finds the node in the topmost open screen first, then in the rest of
// the scene; "Screen/Node" looks in that screen alone. A missing or inactive node is an
// error naming it.
#include <array>
#include <optional>
#include <string>

#include "platform/math.h"

namespace app {

class Driver;

void AddPointerCommands(Driver& driver);
// Where a click on NAME lands, in the reference screen's pixels; nothing when the node is
// missing, inactive or off the screen.
std::optional<platform::Vector2> ScreenCentreOfNamed(const std::string& name);
// The bounds of NAME's laid-out rectangle in the same pixels: left, bottom, right, top.
std::optional<std::array<float, 4>> ScreenBoundsOfNamed(const std::string& name);

}  // namespace app
