#pragma once
// The delete bin of the board: tells MainUI while the finger is over it, so that a gun
// released there is sold.
#include "platform/component.h"
#include "platform/ui/event_handlers.h"

namespace screens {

class DeleteBtnItem final : public platform::Component,
                            public platform::ui::IPointerEnterHandler,
                            public platform::ui::IPointerExitHandler {
 public:
  void OnPointerEnter(platform::ui::PointerEventData& eventData) override;
  void OnPointerExit(platform::ui::PointerEventData& eventData) override;
};

}  // namespace screens
