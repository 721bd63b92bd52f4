#pragma once
// The pointer event system: one pointer (a finger, or the mouse while its button is
// down), in screen pixels with the origin at the lower left and y up. Input is queued as
// it arrives and handled at the start of the next frame, before any Update, against the
// layout as it stands then.
//
// A gesture: press (enter, potential drag, down, selection), moves (enter/exit as the
// pointer crosses targets, begin-drag once it has moved the drag threshold from the press,
// drag), release (up to the pressed handler, click when released on that same handler,
// drop and end-drag after a drag, exit). When a drag is handled by another node than the
// press, the pressed node gets its release at the begin of the drag and no click.
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/pointer_event_data.h"

namespace platform::widgets {

class UiLayout;

class EventSystem final : public EngineService {
 public:
  explicit EventSystem(Engine& engine);

  void PointerDown(Vector2 screen) { queue_.push_back({Kind::Down, screen}); }
  void PointerMove(Vector2 screen) { queue_.push_back({Kind::Move, screen}); }
  void PointerUp(Vector2 screen) { queue_.push_back({Kind::Up, screen}); }

  void BeforeUpdate() override;
  // Input comes before every other service.
  int Order() const override { return -100; }

  // Screen pixels the pointer must move from the press before a drag begins.
  float pixelDragThreshold = 10;

  // The node of the topmost raycast target under the screen point, on the layout as it
  // stands now; null over nothing.
  Node* Raycast(Vector2 screen);
  bool IsPointerDown() const { return down_; }
  const PointerEventData& Pointer() const { return data_; }

  Node* Selected() const { return selected_.Get(); }
  // Deselects the node selected before (IDeselectHandler) and selects this one.
  void SetSelected(Node* node);

 private:
  enum class Kind { Down, Move, Up };
  struct Input {
    Kind kind;
    Vector2 position;
  };

  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  void UpdateEnterExit(Node* target);

  UiLayout& layout_;
  std::vector<Input> queue_;
  PointerEventData data_;
  bool down_ = false;
  std::vector<Handle<Node>> hovered_;
  Handle<Node> selected_;
};

}  // namespace platform::widgets
