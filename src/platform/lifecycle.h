#pragma once
// Drives component hooks in their fixed order, so game code never has to: Awake once,
// OnEnable/OnDisable as activity changes (parent first), Start before the first Update,
// deferred destruction at the end of the frame. A failure escaping a hook is logged with
// the node's name and the frame goes on.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/object.h"

namespace platform {

class Component;
class Node;
class Scene;
class RoutineScheduler;

class Lifecycle {
 public:
  explicit Lifecycle(RoutineScheduler& routines) : routines_(routines) {}
  ~Lifecycle();

  // While a batch is open (building a prefab or scene), new components wait; closing the
  // batch awakes them once the whole tree exists, children first, then enables them.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  void ComponentAttached(Component& c);
  void ComponentEnabledChanged(Component& c);
  void NodeActivityChanged(Node& n);

  void QueueDestroy(Object& object);
  // Runs the destroy queue until empty (OnDestroy may destroy more).
  void FlushDestroyed();
  // Immediate: disables, runs OnDestroy on the subtree and frees it.
  void DestroyNow(Node& node);
  void DestroyNow(Component& component);
  void DestroyScene(Scene& scene);

  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void Compact();

 private:
  bool ShouldBeLive(const Component& c) const;
  bool ShouldBeLive(const Component& c, bool nodeActive) const;
  void SetLive(Component& c, bool live, bool nodeDeactivated);
  void Awake(Component& c);
  void CollectComponents(Node& n, std::vector<Component*>& out) const;
  void CollectSelfActive(Node& n, std::vector<Component*>& out) const;
  void CollectPostOrder(Node& n, std::vector<Component*>& out) const;
  void RemoveFromUpdates(Component& c);
  // Whether the component's class has an Update or a LateUpdate of its own: the others
  // stay off the update list.
  static bool HasFrameHooks(Component& c);

  RoutineScheduler& routines_;
  // Reused lists for activity cascades, one per nesting depth (a hook may activate another
  // node while a cascade runs), so steady activation allocates nothing.
  std::vector<std::vector<Component*>> cascadeScratch_;
  std::vector<std::vector<Handle<Component>>> cascadeHandles_;
  std::size_t cascadeDepth_ = 0;
  std::vector<Component*> updateList_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Component>> startingNow_;  // RunStarts' batch; both keep their memory
  std::vector<Handle<Object>> destroyQueue_;
  std::vector<Handle<Component>> batch_;
  int batchDepth_ = 0;
  bool updatesDirty_ = false;
};

}  // namespace platform
