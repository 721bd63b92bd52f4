#pragma once
// What a pointer handler is told: where the pointer is and was pressed (screen pixels,
// origin lower left, y up), how far it moved since the last event, and which nodes take
// part in the gesture.
#include "platform/math.h"
#include "platform/node.h"
#include "platform/object.h"

namespace platform::widgets {

struct PointerEventData {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // since the previous pointer event
  // The node the raycast hit now (the topmost raycast target under the pointer).
  Handle<Node> pointerCurrentRaycast;
  // The node that took the press (the first with a press or click handler, from the hit
  // node up); cleared when a drag handled elsewhere takes the gesture over.
  Handle<Node> pointerPress;
  // The node the raycast hit at the press.
  Handle<Node> rawPointerPress;
  // The node that handles dragging for this gesture.
  Handle<Node> pointerDrag;
  // The deepest node the pointer is over, for enter and exit.
  Handle<Node> pointerEnter;
  bool dragging = false;
  // Press and release on the same handler make a click, unless a drag elsewhere cancelled it.
  bool eligibleForClick = false;
};

}  // namespace platform::widgets
