/*
 * Passes a component's enabled switch and routine calls on to the current engine's lifecycle and
 * scheduler.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

namespace platform {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a node only the flag is recorded.
  if (node_) Engine::Current().GetLifecycle().ComponentEnabledChanged(*this);
}

RoutineId Component::StartRoutine(Routine routine, std::string name) {
  // Only the node's state counts here: a disabled component on an active node may still start
  // routines.
  if (!node_ || !node_->ActiveInHierarchy()) {
    Log::Error("routine '" + name + "' cannot start: " + (node_ ? node_->Name() : std::string("?")) + " is inactive");
    return 0;
  }
  return Engine::Current().GetRoutines().Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineId id) { Engine::Current().GetRoutines().Stop(id); }

void Component::StopRoutine(std::string_view name) { Engine::Current().GetRoutines().Stop(*this, name); }

void Component::StopAllRoutines() { Engine::Current().GetRoutines().StopAll(*this); }

bool Component::IsRoutineRunning(RoutineId id) const {
  // 0 is what a refused StartRoutine returns, so it reads as not running.
  return id != 0 && Engine::Current().GetRoutines().IsRunning(id);
}

void Component::Deserialize(const nlohmann::json&) {}

}  // namespace platform
