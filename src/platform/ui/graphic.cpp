#include "platform/ui/graphic.h"

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace platform::widgets {

Graphic::~Graphic() {
  if (layout_) layout_->ForgetGraphic(*this);
}

Color Graphic::DrawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::GetRectTransform() const { return GetNode().GetComponent<RectTransform>(); }

void Graphic::OnEnable() { layout_ = &Engine::Current().Service<UiLayout>(); }

// A disabled graphic leaves the draw list at once, so no raycast finds it before the next
// layout pass.
void Graphic::OnDisable() {
  if (layout_) layout_->ForgetGraphic(*this);
}

void Graphic::Deserialize(const nlohmann::json& fields) {
  LayoutFields f(fields, *this);
  f.Read("color", color);
  f.Read("raycastTarget", raycastTarget);
}

}  // namespace platform::widgets
