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
                       public platform::ui::IPointerDownHandler,
                       public platform::ui::IDragHandler,
                       public platform::ui::IPointerUpHandler {
 public:
  platform::Vector2 lastPoint;
  platform::Vector2 orignPoint;

  void OnPointerDown(platform::ui::PointerEventData& eventData) override;
  void OnDrag(platform::ui::PointerEventData& eventData) override;
  void OnPointerUp(platform::ui::PointerEventData& eventData) override;
};

}  // namespace battle
