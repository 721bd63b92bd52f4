#pragma once
// The base of the objects on the road (enemies, ammunition boxes, the finish marker): they
// see the player and whether it runs, and go back to the pool by deactivating.
#include "platform/component.h"

namespace platform {
class Node;
}

namespace battle {

class MapObject : public platform::Component {
 public:
  // The player's body, or null outside a battle.
  static platform::Node* Player();
  static bool IsRun();

  virtual void AddToPool();
};

}  // namespace battle
