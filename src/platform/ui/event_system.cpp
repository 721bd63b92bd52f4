/*
 * Turns queued pointer input into press, click, drag, hover and selection events. BeforeUpdate
 * replays the queue in order through Press, Move and Release, which share the gesture's state in
 * data_ and pass it to the handlers. Press picks the press and drag targets, Move may pass the
 * gesture from the first to the second, and Release finishes both and clears them. UpdateEnterExit
 * keeps hovered_ in step with the node under the pointer throughout.
 */
#include "platform/ui/event_system.h"

#include "platform/node.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_layout.h"

namespace platform::widgets {

namespace {

// The node and its ancestors up to, not including, `stop`.
std::vector<Node*> ChainUpTo(Node* from, const Node* stop) {
  // The chain is collected before any handler runs, so reparenting by a handler does not alter the
  // walk. A null `stop` gives the chain up to the root.
  std::vector<Node*> chain;
  for (Node* n = from; n && n != stop; n = n->Parent()) chain.push_back(n);
  return chain;
}

bool IsSelfOrAncestor(const Node* candidate, const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (n == candidate) return true;
  return false;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : layout_(engine.Service<UiLayout>()) {}

Node* EventSystem::Raycast(Vector2 screen) {
  // Handlers run earlier in the same frame may have moved things, so the layout is brought up to
  // date before the hit test.
  layout_.Rebuild();
  Graphic* hit = layout_.Raycast(screen);
  return hit ? &hit->GetNode() : nullptr;
}

void EventSystem::BeforeUpdate() {
  // Input that handlers queue now is handled next frame.
  std::vector<Input> queue;
  queue.swap(queue_);
  for (const Input& input : queue) {
    switch (input.kind) {
      case Kind::Down: Press(input.position); break;
      case Kind::Move: Move(input.position); break;
      case Kind::Up: Release(input.position); break;
    }
  }
}

void EventSystem::SetSelected(Node* node) {
  if (selected_.Get() == node) return;
  Node* old = selected_.Get();
  // Stored before the handlers run, so one that calls SetSelected again compares against the new
  // node. Execute ignores a null node, so passing null only deselects.
  selected_ = node;
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Press(Vector2 position) {
  // A second press without a release (two down events) ends the first gesture where it was.
  if (down_) Release(data_.position);
  data_ = {};
  data_.position = data_.pressPosition = position;
  data_.eligibleForClick = true;
  Node* hit = Raycast(position);
  data_.pointerCurrentRaycast = hit;
  down_ = true;

  // A press where no select handler is found gives null and so clears the selection.
  SetSelected(FindHandler<ISelectHandler>(hit));
  UpdateEnterExit(hit);
  Node* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // A node that handles clicks but not presses can still become the press target. If a down
  // handler was found, that node is the target even when it handles no clicks.
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  data_.pointerPress = press;
  data_.rawPointerPress = hit;
  Node* drag = FindHandler<IDragHandler>(hit);
  data_.pointerDrag = drag;
  Execute<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vector2 position) {
  // Only a pressed pointer takes part in gestures, as a finger does.
  if (!down_) {
    data_.position = position;
    return;
  }
  // The delta needs the old position, so it is taken before the overwrite.
  data_.delta = position - data_.position;
  data_.position = position;
  Node* hit = Raycast(position);
  data_.pointerCurrentRaycast = hit;
  UpdateEnterExit(hit);

  Node* drag = data_.pointerDrag.Get();
  if (!drag || data_.delta == Vector2::Zero()) return;
  if (!data_.dragging) {
    // Distance is measured from the press, so small steps add up to a drag. Squares are compared:
    // with a threshold of 10, a move of (6, 8) gives 100, which is not below 100, so the drag
    // begins.
    Vector2 moved = position - data_.pressPosition;
    if (moved.x * moved.x + moved.y * moved.y < pixelDragThreshold * pixelDragThreshold) return;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // OnBeginDrag handlers still see `dragging` as false; the OnDrag sent below in the same move
    // sees it as true.
    data_.dragging = true;
  }
  // When another node takes the drag, such as a scroll view around a button, the pressed node gets
  // its up event now and loses the click. If one node handles both, it keeps its press and may
  // still be clicked at the release.
  if (Node* press = data_.pointerPress.Get(); press && press != drag) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 position) {
  if (!down_) return;
  // A release at a new place counts as a move first, so drag and hover handlers see the final
  // position.
  if (!(position == data_.position)) Move(position);
  Node* hit = Raycast(position);
  data_.pointerCurrentRaycast = hit;

  Node* press = data_.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // The nearest click handler under the release must be the press target itself. A child with only
  // a down handler inside a clickable parent gives no click: the target is the child, but the
  // search finds the parent.
  if (press && data_.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  else if (data_.dragging && data_.pointerDrag.Get())
    ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data_); });
  // The handle is read again because a drop handler may have destroyed the dragged node. The drop
  // comes before the end of the drag.
  if (Node* drag = data_.pointerDrag.Get(); drag && data_.dragging)
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });

  // Cleared only now, since the handlers above read these fields from data_.
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  data_.pointerDrag = nullptr;
  down_ = false;
  // A lifted finger hovers over nothing, so all entered nodes get their exit.
  UpdateEnterExit(nullptr);
}

void EventSystem::UpdateEnterExit(Node* target) {
  Node* old = data_.pointerEnter.Get();
  // The old node may be gone while its ancestors are still entered, so the exits follow the
  // hovered_ list rather than the parent chain.
  if (!target || !old) {
    // The list is moved aside so that handlers cannot change it during the loop.
    auto was = std::move(hovered_);
    hovered_.clear();
    for (auto& h : was) Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& e) { e.OnPointerExit(data_); });
    data_.pointerEnter = nullptr;
    if (!target) return;
    old = nullptr;
  }
  if (old == target) return;

  // Nodes both under the old and the new target stay entered.
  Node* common = nullptr;
  if (old)
    for (Node* t = target; t; t = t->Parent())
      if (IsSelfOrAncestor(t, old)) {
        common = t;
        break;
      }
  // Moving from C in A/B/C to D in A/D makes A common: C and B are exited, D is entered, and A
  // hears nothing.
  if (old)
    for (Node* n : ChainUpTo(old, common)) {
      Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& e) { e.OnPointerExit(data_); });
      // Handles of destroyed nodes are dropped along with this one.
      std::erase_if(hovered_, [n](const Handle<Node>& h) { return h.Get() == n || h.Get() == nullptr; });
    }
  // Set between the two loops: exit handlers still see the old target, enter handlers the new one.
  data_.pointerEnter = target;
  for (Node* n : ChainUpTo(target, common)) {
    // Recorded even when the node has no enter handler, so an exit handler on it is still reached
    // later.
    hovered_.emplace_back(n);
    Execute<IPointerEnterHandler>(n, [&](IPointerEnterHandler& e) { e.OnPointerEnter(data_); });
  }
}

}  // namespace platform::widgets
