#pragma once
// A behaviour attached to a node. The engine drives the hooks; game code overrides them:
// Awake (on creation, even inactive), OnEnable, Start (before the first Update in which the
// component is active), Update, LateUpdate, OnDisable, OnDestroy.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/object.h"
#include "platform/routine.h"

namespace platform {

class Node;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node& GetNode() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy and enabled: its hooks run.
  bool IsActiveAndEnabled() const { return live_; }

  // Runs the routine at once up to its first wait; it is resumed by the frame loop. A node
  // that is inactive cannot start routines (an error is logged and 0 returned).
  RoutineId StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(RoutineId id);
  void StopRoutine(std::string_view name);  // every running routine of that name
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Fields read from a layout or prefab; unknown fields are ignored.
  virtual void Deserialize(const nlohmann::json& fields);

 protected:
  // A detached twin of a component that was read but never woken, for prefab clones (see
  // ComponentRegistry::RegisterCopyable): it keeps the fields and the enabled flag and
  // starts its own life on the node it is attached to.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults do nothing and note that, so the frame loop stops calling them.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Lifecycle;
  friend class Node;
  friend class Engine;
  friend class RoutineScheduler;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;   // OnEnable ran and OnDisable has not
  bool dying_ = false;  // being destroyed: never live again
  bool inBatch_ = false;  // while a closing batch sorts its components for Awake
  bool noUpdate_ = false;      // its type has no Update of its own
  bool noLateUpdate_ = false;  // nor LateUpdate: then it leaves the update list
  int updateSlot_ = -1;
  // The newest of its routines started and not stopped, a slot of the scheduler's, which
  // chains the rest (~0u: none): stopping them reads only its own.
  std::uint32_t newestRoutine_ = ~0u;
};

}  // namespace platform
