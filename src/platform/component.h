#pragma once
// A behaviour attached to a node. The engine drives the hooks; game code overrides them:
// Awake (on creation, even inactive), OnEnable, Start (before the first Update in which the
// component is active), Update, LateUpdate, OnDisable, OnDestroy.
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
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Lifecycle;
  friend class Node;
  friend class Engine;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;   // OnEnable ran and OnDisable has not
  bool dying_ = false;  // being destroyed: never live again
  int updateSlot_ = -1;
};

}  // namespace platform
