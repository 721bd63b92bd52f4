#pragma once

namespace platform {

class Collider;

// Implemented by components that want to know when a trigger collider on their node (or on
// the rigid body's node) starts or stops overlapping another collider. `other` is the
// collider on the far side of the pair.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace platform
