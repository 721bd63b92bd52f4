/*
 * Callbacks queued from other threads wait in one process-wide queue until the component's Update
 * drains them. The queue lives apart from the component, so actions queued before Init, or while
 * no dispatcher exists, stay in it.
 */
#include "publisher/loom.h"

#include "core/static_instance.h"
#include "platform/node.h"

namespace publisher {

using Registered = core::StaticInstance<Loom>;

Loom::Queue& Loom::TheQueue() {
  static Queue* queue = new Queue;
  return *queue;
}

void Loom::Init() {
  std::lock_guard guard(TheQueue().lock);
  if (Registered::Get()) return;
  platform::Node::Create("Loom")->AddComponent<Loom>();
}

Loom* Loom::Instance() { return Registered::Get(); }

void Loom::ExecuteOnMainThread(Action action) {
  if (!action) return;
  Queue& queue = TheQueue();
  std::lock_guard guard(queue.lock);
  queue.ExecuteOnMainThreadQueue.push_back(std::move(action));
}

void Loom::Drain() {
  Queue& queue = TheQueue();
  for (;;) {
    Action action;
    {
      std::lock_guard guard(queue.lock);
      if (queue.ExecuteOnMainThreadQueue.empty()) return;
      action = std::move(queue.ExecuteOnMainThreadQueue.front());
      queue.ExecuteOnMainThreadQueue.pop_front();
    }
    // Runs after the guard's scope has ended: std::mutex is not recursive, so an action that
    // queues another would otherwise lock it twice on the same thread.
    action();
  }
}

std::size_t Loom::Pending() {
  Queue& queue = TheQueue();
  std::lock_guard guard(queue.lock);
  return queue.ExecuteOnMainThreadQueue.size();
}

void Loom::Awake() { Registered::Claim(*this); }

void Loom::Update() { Drain(); }

void Loom::OnDestroy() {
  if (Registered::Get() == this) Registered::Set(nullptr);
}

}  // namespace publisher
