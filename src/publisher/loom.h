#pragma once
// The one door from other threads into the game: any thread appends a callback, and the
// persistent "Loom" object runs the queued callbacks on the main loop every frame, in order.
// The queue's lock is held only to append or take one callback; callbacks run outside it,
// so a callback may queue another (it runs in the same drain).
#include <deque>
#include <functional>
#include <mutex>

#include "platform/component.h"

namespace publisher {

class Loom final : public platform::Component {
 public:
  using Action = std::function<void()>;

  // Creates the dispatcher object when there is none. Main thread.
  static void Init();
  static Loom* Instance();

  // Appends a non-null action; callable from any thread, also before Init (the action waits
  // for the first drain).
  static void ExecuteOnMainThread(Action action);
  // Runs every queued action; the frame loop calls it through Update. Main thread.
  static void Drain();
  // Queued and not yet run.
  static std::size_t Pending();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Never destroyed: a transfer thread that ends while the process exits may still append.
  struct Queue {
    std::mutex lock;
    std::deque<Action> ExecuteOnMainThreadQueue;
  };
  static Queue& TheQueue();
};

}  // namespace publisher
