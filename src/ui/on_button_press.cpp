/*
 * Times a held press and, once it is long enough, calls the fire action on each Update until
 * release.
 */
#include "ui/on_button_press.h"

#include "platform/engine.h"
#include "platform/layout_fields.h"

namespace ui {

void OnButtonPress::OnPointerDown(platform::widgets::PointerEventData&) {
  isDown = true;
  downTime = 0;
}

void OnButtonPress::OnPointerUp(platform::widgets::PointerEventData&) { isDown = false; }

void OnButtonPress::Update() {
  if (!isDown) return;
  // Time is added or fire is asked for, not both in one frame: with pressTime 0.25 and frames of
  // 0.125, firing starts on the third.
  if (downTime >= pressTime) {
    if (fire_) fire_();
  } else {
    downTime += static_cast<float>(platform::Engine::Current().GetTime().deltaTime);
  }
}

void OnButtonPress::Deserialize(const nlohmann::json& fields) {
  platform::LayoutFields f(fields, *this);
  f.Read("pressTime", pressTime);
}

}  // namespace ui
