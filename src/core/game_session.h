#pragma once
// The one reset point of every process-wide game object. The headless driver's `restart`
// builds a fresh engine in the same process; before the new game starts it calls
// GameSession::Reset(), which
//   - forgets every SingletonSelf instance (GameManager, DataManager with its module
//     registry, PoolManager, ...), newest first;
//   - forgets every SingletonMono and StaticInstance reference;
//   - empties the event bus;
//   - restores the tuning values the remote document may have overwritten.
// Singletons register their own forgetting when they come into being (AtReset), so a new
// singleton type needs no edit here.
#include <functional>

namespace core {

class GameSession {
 public:
  static void Reset();
  // Runs `forget` at the next Reset (later registrations first), then drops it.
  static void AtReset(std::function<void()> forget);
};

}  // namespace core
