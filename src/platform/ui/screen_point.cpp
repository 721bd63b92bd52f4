/*
 * Finds a node's centre in screen pixels from a freshly rebuilt layout.
 */
#include "platform/ui/screen_point.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace platform::widgets {

std::optional<Vector2> ScreenCenterOf(const Node& node) {
  auto* rect = node.GetComponent<RectTransform>();
  if (!rect || !node.ActiveInHierarchy()) return std::nullopt;
  // Must precede IsLaidOut and ScreenCenter, which read what the last pass left.
  Engine::Current().Service<UiLayout>().Rebuild();
  if (!rect->IsLaidOut()) return std::nullopt;
  return rect->ScreenCenter();
}

}  // namespace platform::widgets
