#pragma once
// Holds every running routine and resumes those whose wait is over, once per frame after
// Update. Stopping is deferred: a stopped routine is swept after the pass, so a routine may
// stop itself or others while it runs.
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine.h"

namespace platform {

class Component;
struct FrameTime;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first wait; 0 when it finished (or failed) at once.
  RoutineId Start(Component& owner, Routine routine, std::string name);
  void Stop(RoutineId id);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  std::size_t RunningCount() const;

  void Tick();

 private:
  struct Entry {
    RoutineId id;
    Component* owner;
    std::string name;
    Routine::Handle handle;
    bool stopped;
  };
  bool Ready(const Entry& e) const;
  // Resumes once; false when the routine has finished.
  bool Resume(Entry& e);
  void Sweep();

  const FrameTime& time_;
  std::vector<Entry> entries_;
  std::vector<Routine::Handle> finishedScratch_;  // Sweep's, reused
  RoutineId nextId_ = 1;
  bool ticking_ = false;
  bool dirty_ = false;
};

}  // namespace platform
