#pragma once
// A press-and-hold fire button: held for pressTime seconds (scaled), it asks for the fire
// action on every frame until released. The battle screen gives the fire action (the
// player's TouchStart, which fires when the weapon is ready); a tap alone fires nothing
// here. Layout field: "pressTime".
#include <functional>

#include "platform/component.h"
#include "platform/ui/event_handlers.h"

namespace ui {

class OnButtonPress final : public platform::Component,
                            public platform::widgets::IPointerDownHandler,
                            public platform::widgets::IPointerUpHandler {
 public:
  bool isDown = false;
  float pressTime = 0.3f;
  float downTime = 0;

  void SetFireAction(std::function<void()> fire) { fire_ = std::move(fire); }

  void OnPointerDown(platform::widgets::PointerEventData&) override;
  void OnPointerUp(platform::widgets::PointerEventData&) override;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Update() override;
  // A hidden button is no longer held: its release would never arrive.
  void OnDisable() override { isDown = false; }

 private:
  std::function<void()> fire_;
};

}  // namespace ui
