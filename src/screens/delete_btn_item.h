#pragma once
// The delete bin of the board: tells MainUI while the finger is over it, so that a gun
// released there is sold.
#include "platform/component.h"
#include "platform/ui/event_handlers.h"

namespace screens {

class DeleteBtnItem final : public platform::Component,
                            public platform::widgets::IPointerEnterHandler,
                            public platform::widgets::IPointerExitHandler {
 public:
  void OnPointerEnter(platform::widgets::PointerEventData& eventData) override;
  void OnPointerExit(platform::widgets::PointerEventData& eventData) override;
};

}  // namespace screens
