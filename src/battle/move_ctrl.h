#pragma once
// A steering pad of the battle HUD: a press marks the origin, dragging steers by how far
// the finger is from it (all or nothing sideways, the camera rolling with the amount), a
// release levels the camera and stops steering. The first drags also end the steering
// lesson and the revive steering hint.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/event_handlers.h"

namespace battle {

class MoveCtrl final : public platform::Component,
                       public platform::widgets::IPointerDownHandler,
                       public platform::widgets::IDragHandler,
                       public platform::widgets::IPointerUpHandler {
 public:
  platform::Vector2 lastPoint;
  platform::Vector2 orignPoint;

  void OnPointerDown(platform::widgets::PointerEventData& eventData) override;
  void OnDrag(platform::widgets::PointerEventData& eventData) override;
  void OnPointerUp(platform::widgets::PointerEventData& eventData) override;
};

}  // namespace battle
