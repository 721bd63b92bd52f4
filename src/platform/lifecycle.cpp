/*
 * Turns attachment, enabled flags, node activity and destruction into guarded component hooks.
 * These changes meet in SetLive, which compares the wanted state with live_ and acts only on a
 * difference. A component going live for the first time waits in pendingStart_ for RunStarts, then
 * joins updateList_ if it has frame hooks; updateSlot_ is its index there, or -1. Hooks may change
 * the very lists being worked on, so the queues hold handles that are checked on use. Compact
 * moves slots and must stay outside the update passes.
 */
#include "platform/lifecycle.h"

#include <algorithm>
#include <unordered_set>

#include "platform/component.h"
#include "platform/guarded.h"
#include "platform/node.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"

namespace platform {

Lifecycle::~Lifecycle() = default;

bool Lifecycle::ShouldBeLive(const Component& c) const { return ShouldBeLive(c, c.node_->ActiveInHierarchy()); }

bool Lifecycle::ShouldBeLive(const Component& c, bool nodeActive) const {
  return c.awoken_ && !c.dying_ && c.enabled_ && nodeActive;
}

// Runs even for a disabled component or an inactive node. The flag is set before the hook, so a
// nested call cannot run it twice.
void Lifecycle::Awake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  Guarded(c.node_->Name(), "Awake", [&] { c.Awake(); });
}

void Lifecycle::SetLive(Component& c, bool live, bool nodeDeactivated) {
  if (c.live_ == live) return;
  // Set before the hooks, so a change made inside OnEnable or OnDisable is compared with the new
  // state.
  c.live_ = live;
  c.node_->AnnounceRestructured();
  if (live) {
    Guarded(c.node_->Name(), "OnEnable", [&] { c.OnEnable(); });
    if (!c.live_) return;  // OnEnable turned it off again
    // The first enabling waits for RunStarts; later ones go straight back on the list. The slot
    // test covers an OnEnable that switched the component off and on again, which has already
    // added it.
    if (!c.started_) {
      pendingStart_.emplace_back(&c);
    } else if (c.updateSlot_ < 0 && HasFrameHooks(c)) {
      c.updateSlot_ = static_cast<int>(updateList_.size());
      updateList_.push_back(&c);
    }
  } else {
    RemoveFromUpdates(c);
    // Routines end with their node's activity, not with the component's enabled flag.
    if (nodeDeactivated) routines_.StopAll(c);
    Guarded(c.node_->Name(), "OnDisable", [&] { c.OnDisable(); });
  }
}

// Most components have no per-frame hook; off the list they cost nothing a frame. GCC can
// name the function a virtual call reaches; with other compilers every component is called.
bool Lifecycle::HasFrameHooks(Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Hook = void (*)(Component*);
  static Component* const plain = new Component;  // never destroyed: only its hooks are read
  static const Hook noUpdate = (Hook)(plain->*(&Component::Update));
  static const Hook noLateUpdate = (Hook)(plain->*(&Component::LateUpdate));
  // An inherited hook resolves to the same address as on the plain Component, so a difference in
  // either means an override.
  return (Hook)(c.*(&Component::Update)) != noUpdate || (Hook)(c.*(&Component::LateUpdate)) != noLateUpdate;
#pragma GCC diagnostic pop
#else
  (void)c;
  return true;
#endif
}

void Lifecycle::RemoveFromUpdates(Component& c) {
  if (c.updateSlot_ < 0) return;
  // Nulled rather than erased: a running pass walks the list by index, and erasing would shift
  // later components away from their updateSlot_.
  updateList_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  updatesDirty_ = true;
}

void Lifecycle::ComponentAttached(Component& c) {
  if (batchDepth_ > 0) {
    batch_.emplace_back(&c);
    return;
  }
  Awake(c);
  SetLive(c, ShouldBeLive(c), false);
}

void Lifecycle::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<Handle<Component>> batch;
  batch.swap(batch_);
  // Awake children before their parents, once the whole tree exists.
  std::unordered_set<const Node*> nodes;
  std::unordered_set<const Component*> members;
  for (auto& h : batch)
    if (Component* c = h.Get()) {
      nodes.insert(c->node_);
      members.insert(c);
    }
  std::vector<Component*> order;
  std::unordered_set<const Node*> visited;
  for (auto& h : batch) {
    Component* c = h.Get();
    if (!c) continue;
    // Climbs while the parent also has components in the batch. A parent without any ends the
    // climb, so a deeper component may be listed twice, under its own top and a higher one; Awake
    // ignores the second.
    Node* top = c->node_;
    while (top->Parent() && nodes.count(top->Parent())) top = top->Parent();
    if (!visited.insert(top).second) continue;
    std::vector<Component*> all;
    CollectPostOrder(*top, all);
    for (Component* m : all)
      if (members.count(m)) order.push_back(m);
  }
  // Handles, as an Awake may destroy components still waiting their turn.
  std::vector<Handle<Component>> handles(order.begin(), order.end());
  for (auto& h : handles)
    if (Component* c = h.Get()) Awake(*c);
  // Enable parent first, in creation order.
  for (auto& h : batch)
    if (Component* c = h.Get()) SetLive(*c, ShouldBeLive(*c), false);
}

void Lifecycle::CollectComponents(Node& n, std::vector<Component*>& out) const {
  for (auto& c : n.components_) out.push_back(c.get());
  for (auto& child : n.children_) CollectComponents(*child, out);
}

// A child inactive by itself is inactive in the hierarchy before and after any change
// above it, so none of its subtree's components can change their state: skipped.
void Lifecycle::CollectSelfActive(Node& n, std::vector<Component*>& out) const {
  for (auto& c : n.components_) out.push_back(c.get());
  for (auto& child : n.children_)
    if (child->activeSelf_) CollectSelfActive(*child, out);
}

void Lifecycle::CollectPostOrder(Node& n, std::vector<Component*>& out) const {
  for (auto& child : n.children_) CollectPostOrder(*child, out);
  for (auto& c : n.components_) out.push_back(c.get());
}

void Lifecycle::ComponentEnabledChanged(Component& c) { SetLive(c, ShouldBeLive(c), false); }

void Lifecycle::NodeActivityChanged(Node& n) {
  // A cascade started from a hook takes the next depth, and so its own lists, leaving this one's
  // intact.
  const std::size_t depth = cascadeDepth_++;
  if (cascadeScratch_.size() <= depth) {
    cascadeScratch_.resize(depth + 1);
    cascadeHandles_.resize(depth + 1);
  }
  std::vector<Component*>& all = cascadeScratch_[depth];
  std::vector<Handle<Component>>& handles = cascadeHandles_[depth];
  all.clear();
  handles.clear();
  CollectSelfActive(n, all);
  handles.assign(all.begin(), all.end());
  // Index, not reference: a nested cascade may grow the outer lists.
  for (std::size_t i = 0; i < cascadeHandles_[depth].size(); ++i)
    if (Component* c = cascadeHandles_[depth][i].Get()) {
      // Read at each component's turn, since an earlier hook may have switched the node again.
      const bool nodeActive = c->node_->ActiveInHierarchy();
      SetLive(*c, ShouldBeLive(*c, nodeActive), !nodeActive);
    }
  --cascadeDepth_;
}

void Lifecycle::QueueDestroy(Object& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  // The layout skips a component from the moment it is doomed.
  if (auto* c = dynamic_cast<Component*>(&object)) c->node_->AnnounceRestructured();
  destroyQueue_.emplace_back(&object);
}

void Lifecycle::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    // Each round takes the whole queue, and what hooks queue meanwhile forms the next. If a node
    // is queued before its child, the child is freed with it and its handle is empty here.
    std::vector<Handle<Object>> queue;
    queue.swap(destroyQueue_);
    for (auto& h : queue) {
      Object* o = h.Get();
      if (!o) continue;
      if (auto* n = dynamic_cast<Node*>(o))
        DestroyNow(*n);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyNow(*c);
    }
  }
}

void Lifecycle::DestroyNow(Node& node) {
  std::vector<Component*> all;
  CollectComponents(node, all);
  // The whole subtree is marked before any hook runs: ShouldBeLive is false for a dying component,
  // so no hook can re-enable part of it.
  for (Component* c : all) c->dying_ = true;
  std::vector<Handle<Component>> handles(all.begin(), all.end());
  for (auto& h : handles)
    if (Component* c = h.Get()) SetLive(*c, false, true);
  std::vector<Component*> post;
  CollectPostOrder(node, post);
  for (Component* c : post) {
    // Switching off only the enabled flag leaves routines running, so a component that was already
    // disabled may still have some.
    routines_.StopAll(*c);
    if (c->awoken_) Guarded(c->node_->Name(), "OnDestroy", [&] { c->OnDestroy(); });
  }
  // The hooks above needed the tree intact; from here the subtree is freed and node must not be
  // used.
  std::unique_ptr<Node> owned = node.DetachFromOwner();
  owned.reset();
}

void Lifecycle::DestroyNow(Component& component) {
  component.dying_ = true;
  SetLive(component, false, true);
  routines_.StopAll(component);
  if (component.awoken_) Guarded(component.node_->Name(), "OnDestroy", [&] { component.OnDestroy(); });
  auto& list = component.node_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void Lifecycle::DestroyScene(Scene& scene) {
  std::vector<Handle<Node>> roots;
  for (auto& r : scene.roots_) roots.emplace_back(r.get());
  for (auto& h : roots)
    if (Node* n = h.Get()) DestroyNow(*n);
}

void Lifecycle::RunStarts() {
  while (!pendingStart_.empty()) {
    startingNow_.swap(pendingStart_);
    for (auto& h : startingNow_) {
      Component* c = h.Get();
      // Enabling twice before Start leaves two entries, and started_ drops the second. One
      // switched off meanwhile is dropped too; SetLive queues it again when it is next enabled.
      if (!c || c->started_ || !c->live_) continue;
      c->started_ = true;
      Guarded(c->node_->Name(), "Start", [&] { c->Start(); });
      if (c->live_ && c->updateSlot_ < 0 && HasFrameHooks(*c)) {
        c->updateSlot_ = static_cast<int>(updateList_.size());
        updateList_.push_back(c);
      }
    }
    startingNow_.clear();
  }
}

void Lifecycle::RunUpdates() {
  // Components enabled during the pass are appended and first updated next frame; removed
  // ones leave a null slot swept by Compact.
  const std::size_t count = updateList_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = updateList_[i]) GuardedHook(*c, "Update", [c] { c->Update(); });
}

void Lifecycle::RunLateUpdates() {
  const std::size_t count = updateList_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = updateList_[i]) GuardedHook(*c, "LateUpdate", [c] { c->LateUpdate(); });
}

void Lifecycle::Compact() {
  if (!updatesDirty_) return;
  updatesDirty_ = false;
  std::size_t out = 0;
  // Live entries slide down in order and take their new index: [A, null, B, null, C] becomes [A,
  // B, C] with slots 0, 1 and 2.
  for (Component* c : updateList_)
    if (c) {
      c->updateSlot_ = static_cast<int>(out);
      updateList_[out++] = c;
    }
  updateList_.resize(out);
}

}  // namespace platform
