#include "platform/lifecycle.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/guarded.h"
#include "platform/node.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"

namespace platform {

namespace {
// A hook's node is visited for its name only when the hook fails.
auto NameOf(const Component& c) {
  return [&c]() -> const std::string& { return c.GetNode().Name(); };
}
}  // namespace

Lifecycle::~Lifecycle() = default;

bool Lifecycle::ShouldBeLive(const Component& c) const { return ShouldBeLive(c, c.node_->ActiveInHierarchy()); }

bool Lifecycle::ShouldBeLive(const Component& c, bool nodeActive) const {
  return c.awoken_ && !c.dying_ && c.enabled_ && nodeActive;
}

void Lifecycle::Awake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  GuardedNamedBy(NameOf(c), "Awake", [&] { c.Awake(); });
}

void Lifecycle::SetLive(Component& c, bool live, bool nodeDeactivated) {
  if (c.live_ == live) return;
  c.live_ = live;
  c.node_->AnnounceRestructured();
  if (live) {
    GuardedNamedBy(NameOf(c), "OnEnable", [&] { c.OnEnable(); });
    if (!c.live_) return;  // OnEnable turned it off again
    if (!c.started_)
      pendingStart_.emplace_back(&c);
    else
      AddToUpdates(c);
  } else {
    RemoveFromUpdates(c);
    // Routines end with their node's activity, not with the component's enabled flag.
    if (nodeDeactivated) routines_.StopAll(c);
    GuardedNamedBy(NameOf(c), "OnDisable", [&] { c.OnDisable(); });
  }
}

void Lifecycle::AddToUpdates(Component& c) {
  if (c.updateSlot_ >= 0 || (c.noUpdate_ && c.noLateUpdate_)) return;
  c.updateSlot_ = static_cast<int>(updateList_.size());
  updateList_.push_back(&c);
}

void Lifecycle::RemoveFromUpdates(Component& c) {
  if (c.updateSlot_ < 0) return;
  updateList_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  updatesDirty_ = true;
}

void Lifecycle::ComponentAttached(Component& c) {
  if (batchDepth_ > 0) {
    batch_.push_back(&c);
    return;
  }
  Awake(c);
  SetLive(c, ShouldBeLive(c), false);
}

void Lifecycle::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<Component*> batch;
  batch.swap(batch_);
  // Awake children before their parents, once the whole tree exists: each tree of the
  // batch (a node whose parent holds no new component) is walked once, in post order.
  for (Component* c : batch)
    if (c) c->inBatch_ = true;
  auto holdsNew = [](const Node& n) {
    for (const auto& c : n.components_)
      if (c->inBatch_) return true;
    return false;
  };
  std::vector<Component*> order;
  order.reserve(batch.size());
  std::vector<const Node*> tops;
  const Node* last = nullptr;
  for (Component* c : batch) {
    if (!c || c->node_ == last) continue;
    last = c->node_;
    Node* top = c->node_;
    while (top->Parent() && holdsNew(*top->Parent())) top = top->Parent();
    if (std::find(tops.begin(), tops.end(), top) != tops.end()) continue;
    tops.push_back(top);
    CollectPostOrderNew(*top, order);
  }
  // Cleared before any hook runs: an Awake may close a batch of its own.
  for (Component* c : order) c->inBatch_ = false;
  // A hook may destroy components of the batch: they read as null in both lists then.
  closing_.push_back(&order);
  closing_.push_back(&batch);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (Component* c = order[i]) Awake(*c);
  // Enable parent first, in creation order.
  for (std::size_t i = 0; i < batch.size(); ++i)
    if (Component* c = batch[i]) SetLive(*c, ShouldBeLive(*c), false);
  closing_.pop_back();
  closing_.pop_back();
}

void Lifecycle::CollectPostOrderNew(Node& n, std::vector<Component*>& out) const {
  for (auto& child : n.children_) CollectPostOrderNew(*child, out);
  for (auto& c : n.components_)
    if (c->inBatch_) out.push_back(c.get());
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
  const std::size_t depth = cascadeDepth_++;
  const std::uint64_t change = ++activityChanges_;
  if (cascadeScratch_.size() <= depth) cascadeScratch_.resize(depth + 1);
  cascadeScratch_[depth].clear();
  CollectSelfActive(n, cascadeScratch_[depth]);
  // Every node collected is active by itself, so all of them are as active as `n` in the
  // hierarchy, until a hook changes some activity.
  const bool active = n.ActiveInHierarchy();
  // Index, not reference: a nested cascade may grow the outer lists. A component destroyed
  // meanwhile reads as null there (ForgetDying).
  for (std::size_t i = 0; i < cascadeScratch_[depth].size(); ++i)
    if (Component* c = cascadeScratch_[depth][i]) {
      const bool nodeActive = activityChanges_ == change ? active : c->node_->ActiveInHierarchy();
      SetLive(*c, ShouldBeLive(*c, nodeActive), !nodeActive);
    }
  --cascadeDepth_;
}

void Lifecycle::ForgetEach(const std::function<bool(const Component*)>& dying) {
  auto forget = [&](std::vector<Component*>& list) {
    for (Component*& c : list)
      if (c && dying(c)) c = nullptr;
  };
  for (std::size_t d = 0; d < cascadeDepth_; ++d) forget(cascadeScratch_[d]);
  for (std::vector<Component*>* list : closing_) forget(*list);
  forget(batch_);
}

void Lifecycle::ForgetDying(Node& dying) {
  if (cascadeDepth_ == 0 && closing_.empty() && batch_.empty()) return;
  std::vector<Component*> gone;
  CollectComponents(dying, gone);
  std::sort(gone.begin(), gone.end());
  ForgetEach([&gone](const Component* c) { return std::binary_search(gone.begin(), gone.end(), c); });
}

void Lifecycle::ForgetDying(Component& dying) {
  if (cascadeDepth_ == 0 && closing_.empty() && batch_.empty()) return;
  ForgetEach([&dying](const Component* c) { return c == &dying; });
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
  for (Component* c : all) c->dying_ = true;
  std::vector<Handle<Component>> handles(all.begin(), all.end());
  for (auto& h : handles)
    if (Component* c = h.Get()) SetLive(*c, false, true);
  std::vector<Component*> post;
  CollectPostOrder(node, post);
  for (Component* c : post) {
    routines_.StopAll(*c);
    if (c->awoken_) GuardedNamedBy(NameOf(*c), "OnDestroy", [&] { c->OnDestroy(); });
  }
  ForgetDying(node);
  std::unique_ptr<Node> owned = node.DetachFromOwner();
  owned.reset();
}

void Lifecycle::DestroyNow(Component& component) {
  component.dying_ = true;
  SetLive(component, false, true);
  routines_.StopAll(component);
  if (component.awoken_) GuardedNamedBy(NameOf(component), "OnDestroy", [&] { component.OnDestroy(); });
  ForgetDying(component);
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
      if (!c || c->started_ || !c->live_) continue;
      c->started_ = true;
      GuardedNamedBy(NameOf(*c), "Start", [&] { c->Start(); });
      if (c->live_) AddToUpdates(*c);
    }
    startingNow_.clear();
  }
}

void Lifecycle::RunUpdates() {
  // Components enabled during the pass are appended and first updated next frame; removed
  // ones leave a null slot swept by Compact.
  const std::size_t count = updateList_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = updateList_[i]; c && !c->noUpdate_) GuardedNamedBy(NameOf(*c), "Update", [c] { c->Update(); });
}

void Lifecycle::RunLateUpdates() {
  const std::size_t count = updateList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (!c || c->noLateUpdate_) continue;
    GuardedNamedBy(NameOf(*c), "LateUpdate", [c] { c->LateUpdate(); });
    // Both hooks have now run once: one that does nothing in either leaves the list.
    if (updateList_[i] == c && c->noUpdate_ && c->noLateUpdate_) RemoveFromUpdates(*c);
  }
}

void Lifecycle::Compact() {
  if (!updatesDirty_) return;
  updatesDirty_ = false;
  std::size_t out = 0;
  for (Component* c : updateList_)
    if (c) {
      c->updateSlot_ = static_cast<int>(out);
      updateList_[out++] = c;
    }
  updateList_.resize(out);
}

}  // namespace platform
