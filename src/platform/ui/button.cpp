/*
 * Tracks press, hover and interactable flags from pointer events and shows them as a tint on a
 * target graphic. Handlers change a flag and then call ApplyTint, which works out the colour
 * afresh from all the flags.
 */
#include "platform/ui/button.h"

#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/ui/graphic.h"
#include "platform/ui/node_ref.h"

namespace platform::widgets {

void Button::Awake() {
  // The target may still be unset after Deserialize or ForgetLinksOfCopy, so the saved path is
  // looked up here.
  if (!target_) target_ = FindByPath<Graphic>(*this, targetPath_, "targetGraphic");
  ApplyTint();
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Dropping the press keeps a button enabled again under a held finger from showing as pressed.
  if (!interactable) pressed_ = false;
  ApplyTint();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  // The old graphic would otherwise keep this button's last state colour.
  if (Graphic* old = target_.Get()) old->SetTint(Color::White());
  target_ = graphic;
  ApplyTint();
}

void Button::OnDisable() {
  // Event dispatch skips disabled components, so the up and exit that would clear these flags may
  // not arrive.
  pressed_ = over_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  // A button built in code may get its graphic after itself.
  if (!target_ && targetPath_.empty()) target_ = GetNode().GetComponent<Graphic>();
  Graphic* g = target_.Get();
  if (!g) return;
  // Disabled wins over pressed.
  if (!interactable_)
    g->SetTint(disabledColor);
  else if (IsPressed())
    g->SetTint(pressedColor);
  else
    g->SetTint(normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
  if (!interactable_) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (interactable_) onClick.Invoke(GetNode().Name());
}

void Button::OnPointerEnter(PointerEventData&) {
  // Sliding back on with the finger still down brings the pressed tint back, since OnPointerExit
  // leaves pressed_ alone.
  over_ = true;
  ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
  over_ = false;
  ApplyTint();
}

void Button::Deserialize(const nlohmann::json& fields) {
  LayoutFields f(fields, *this);
  f.Read("interactable", interactable_);
  f.Read("normalColor", normalColor);
  f.Read("pressedColor", pressedColor);
  f.Read("disabledColor", disabledColor);
  if (f.Has("targetGraphic")) {
    f.Read("targetGraphic", targetPath_);
    // Going through the setter resets the tint of a graphic set before.
    SetTargetGraphic(FindByPath<Graphic>(*this, targetPath_, "targetGraphic", false).Get());
  }
  ApplyTint();
}

}  // namespace platform::widgets
