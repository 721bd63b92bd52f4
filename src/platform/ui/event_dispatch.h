#pragma once
// Finding and calling pointer handlers on nodes.
#include <vector>

#include "platform/component.h"
#include "platform/guarded.h"
#include "platform/node.h"
#include "platform/object.h"

namespace platform::widgets {

// The live handlers of interface I on the node itself, as handles, so that a handler
// that destroys another mid-event is skipped rather than called.
template <class I>
std::vector<Handle<Component>> HandlersOn(const Node& node) {
  std::vector<Handle<Component>> out;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsActiveAndEnabled() && !c->IsDestroyPending() && dynamic_cast<I*>(c)) out.emplace_back(c);
  }
  return out;
}

template <class I>
bool HasHandler(const Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (c->IsActiveAndEnabled() && !c->IsDestroyPending() && dynamic_cast<I*>(c)) return true;
  }
  return false;
}

// The first node from `start` up that has a live handler of I; null when none has.
template <class I>
Node* FindHandler(Node* start) {
  for (Node* n = start; n; n = n->Parent())
    if (HasHandler<I>(*n)) return n;
  return nullptr;
}

// Calls `call(handler)` on every live handler of I on the node itself.
template <class I, class F>
bool Execute(Node* node, F&& call) {
  if (!node) return false;
  auto handlers = HandlersOn<I>(*node);
  for (auto& h : handlers)
    if (Component* c = h.Get(); c && c->IsActiveAndEnabled())
      Guarded(node->Name(), "pointer handler", [&] { call(*dynamic_cast<I*>(c)); });
  return !handlers.empty();
}

// Bubbles from `start` up to the first node with a handler of I and calls them there;
// returns that node, or null.
template <class I, class F>
Node* ExecuteHierarchy(Node* start, F&& call) {
  Node* target = FindHandler<I>(start);
  Execute<I>(target, call);
  return target;
}

}  // namespace platform::widgets
