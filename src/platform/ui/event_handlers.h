#pragma once
// Pointer handler interfaces. A component derives from the ones it wants besides
// platform::Component; an event goes to the hit node or, bubbling up, to the first
// ancestor with an active handler for it, and there to every such handler on that node.
// Enter and exit go to every node from the one under the pointer up to the first node
// that the old and new targets share.
#include "platform/ui/pointer_event_data.h"

namespace platform::widgets {

#define MUZZLE_POINTER_HANDLER(Interface, Method)         \
  class Interface {                                       \
   public:                                                \
    virtual void Method(PointerEventData& eventData) = 0; \
                                                          \
   protected:                                             \
    ~Interface() = default;                               \
  };

MUZZLE_POINTER_HANDLER(IPointerDownHandler, OnPointerDown)
MUZZLE_POINTER_HANDLER(IPointerUpHandler, OnPointerUp)
MUZZLE_POINTER_HANDLER(IPointerClickHandler, OnPointerClick)
MUZZLE_POINTER_HANDLER(IPointerEnterHandler, OnPointerEnter)
MUZZLE_POINTER_HANDLER(IPointerExitHandler, OnPointerExit)
// Sent to the drag handler at the press, before any drag: a scroll view stops coasting.
MUZZLE_POINTER_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag)
MUZZLE_POINTER_HANDLER(IBeginDragHandler, OnBeginDrag)
MUZZLE_POINTER_HANDLER(IDragHandler, OnDrag)
MUZZLE_POINTER_HANDLER(IEndDragHandler, OnEndDrag)
// Sent at the release of a drag to the handler under the pointer.
MUZZLE_POINTER_HANDLER(IDropHandler, OnDrop)

#undef MUZZLE_POINTER_HANDLER

// Selection: a press selects the first node with a select handler from the hit node up,
// and deselects the one selected before.
class ISelectHandler {
 public:
  virtual void OnSelect() = 0;

 protected:
  ~ISelectHandler() = default;
};

class IDeselectHandler {
 public:
  virtual void OnDeselect() = 0;

 protected:
  ~IDeselectHandler() = default;
};

}  // namespace platform::widgets
