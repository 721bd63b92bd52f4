/*
 * Derives a canvas's scale and size from the current screen on each call and keeps the canvas
 * registered with the UiLayout service while it is enabled.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_layout.h"

namespace platform::widgets {

float Canvas::ScaleFactor() const {
  Vector2 screen = Engine::Current().Service<Screen>().Size();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending logarithms treats doubling and halving alike: at match 0.5, a screen twice as wide
  // and half as high as the reference gives 1 and -1, so the scale is 1.
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// With reference width 1080 and match 0, a 2160 x 3000 screen has scale 2 and size 1080 x 1500.
Vector2 Canvas::Size() const { return Engine::Current().Service<Screen>().Size() / ScaleFactor(); }

bool Canvas::IsRootCanvas() const {
  // Disabled ancestors do not count, so the answer can change as outer canvases are switched.
  for (const Node* n = GetNode().Parent(); n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
  return true;
}

Canvas::~Canvas() {
  // layout_ is null if the canvas was never enabled. OnDisable does not clear it, so the removal
  // can run a second time here.
  if (layout_) layout_->RemoveCanvas(*this);
}

void Canvas::OnEnable() {
  layout_ = &Engine::Current().Service<UiLayout>();
  layout_->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (layout_) layout_->RemoveCanvas(*this);
}

void Canvas::Deserialize(const nlohmann::json& fields) {
  LayoutFields f(fields, *this);
  f.Read("sortOrder", sortOrder);
  f.Read("overrideSorting", overrideSorting);
  f.Read("referenceResolution", referenceResolution);
  f.Read("match", match);
}

}  // namespace platform::widgets
