#pragma once
// Building small UI trees in code for the UI tests.
#include "platform/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace ui_test {

using platform::Node;
using platform::Vector2;
namespace widgets = platform::widgets;

inline Node* MakeCanvas(const char* name = "Canvas") {
  Node* node = Node::Create(name);
  node->AddComponent<widgets::RectTransform>();
  node->AddComponent<widgets::Canvas>();
  return node;
}

// A rectangle placed by its lower-left corner and size in the parent's rectangle
// (anchors and pivot at the parent's lower left).
inline widgets::RectTransform* Place(Node* node, Vector2 min, Vector2 size) {
  auto* rect = node->GetComponent<widgets::RectTransform>();
  if (!rect) rect = node->AddComponent<widgets::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(min);
  return rect;
}

inline Node* MakeImage(const char* name, Node* parent, Vector2 min, Vector2 size, bool raycastTarget = true) {
  Node* node = Node::Create(name, parent);
  Place(node, min, size);
  node->AddComponent<widgets::Image>()->raycastTarget = raycastTarget;
  return node;
}

class UiFixture : public testing_support::EngineFixture {
 protected:
  widgets::UiLayout& Layout() { return engine->Service<widgets::UiLayout>(); }
  widgets::Screen& GetScreen() { return engine->Service<widgets::Screen>(); }
};

}  // namespace ui_test
