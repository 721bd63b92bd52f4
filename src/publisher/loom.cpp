#include "publisher/loom.h"

#include "core/static_instance.h"
#include "platform/node.h"

namespace publisher {

using Registered = core::StaticInstance<Loom>;

void Loom::Init() {
  std::lock_guard guard(lock_);
  if (Registered::Get()) return;
  platform::Node::Create("Loom")->AddComponent<Loom>();
}

Loom* Loom::Instance() { return Registered::Get(); }

void Loom::ExecuteOnMainThread(Action action) {
  if (!action) return;
  std::lock_guard guard(lock_);
  ExecuteOnMainThreadQueue.push_back(std::move(action));
}

void Loom::Drain() {
  for (;;) {
    Action action;
    {
      std::lock_guard guard(lock_);
      if (ExecuteOnMainThreadQueue.empty()) return;
      action = std::move(ExecuteOnMainThreadQueue.front());
      ExecuteOnMainThreadQueue.pop_front();
    }
    action();
  }
}

std::size_t Loom::Pending() {
  std::lock_guard guard(lock_);
  return ExecuteOnMainThreadQueue.size();
}

void Loom::Awake() { Registered::Claim(*this); }

void Loom::Update() { Drain(); }

void Loom::OnDestroy() {
  if (Registered::Get() == this) Registered::Set(nullptr);
}

}  // namespace publisher
