#include "platform/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/component.h"
#include "platform/frame_time.h"
#include "platform/log.h"
#include "platform/node.h"

namespace platform {

// Sixty frames of 1/60 s add up to a hair under one second.
constexpr double Epsilon = 1e-9;

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  Entry e{nextId_++, &owner, std::move(name), routine.Release(), false};
  if (!e.handle) return 0;
  // A routine whose first steps deactivated its own node ends there.
  if (!Resume(e) || !owner.GetNode().ActiveInHierarchy()) {
    e.handle.destroy();
    return 0;
  }
  entries_.push_back(std::move(e));
  return entries_.back().id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id && !e.stopped) {
      e.stopped = true;
      dirty_ = true;
    }
  if (!ticking_) Sweep();
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e.owner == &owner && e.name == name && !e.stopped) {
      e.stopped = true;
      dirty_ = true;
    }
  if (!ticking_) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner && !e.stopped) {
      e.stopped = true;
      dirty_ = true;
    }
  if (!ticking_) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Ready(const Entry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  if (time_.frameCount <= w.afterFrame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::Seconds: return time_.time + Epsilon >= w.until;
    case WaitKind::RealSeconds: return time_.unscaledTime + Epsilon >= w.until;
    case WaitKind::Until: return w.condition && w.condition();
    case WaitKind::Routine: return !IsRunning(w.other);
  }
  return true;
}

bool RoutineScheduler::Resume(Entry& e) {
  e.handle.resume();
  auto& promise = e.handle.promise();
  if (promise.failure) {
    try {
      std::rethrow_exception(promise.failure);
    } catch (const std::exception& ex) {
      Log::Error("routine '" + e.name + "' on " + e.owner->GetNode().Name() + " failed: " + ex.what());
    } catch (...) {
      Log::Error("routine '" + e.name + "' on " + e.owner->GetNode().Name() + " failed");
    }
    return false;
  }
  if (e.handle.done()) return false;
  RoutineWait& w = promise.wait;
  w.afterFrame = time_.frameCount;
  if (w.kind == WaitKind::Seconds) w.until = time_.time + w.duration;
  if (w.kind == WaitKind::RealSeconds) w.until = time_.unscaledTime + w.duration;
  return true;
}

void RoutineScheduler::Tick() {
  ticking_ = true;
  // Routines started during this pass are appended and first checked next frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped || !Ready(entries_[i])) continue;
    Entry& e = entries_[i];
    // Resume may start routines (growing the vector), so work on a copy of the entry.
    Entry current{e.id, e.owner, {}, e.handle, false};
    current.name = e.name;
    bool alive = Resume(current);
    if (!alive) {
      entries_[i].stopped = true;
      dirty_ = true;
    }
  }
  ticking_ = false;
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (!dirty_) return;
  dirty_ = false;
  // The list's capacity is kept from sweep to sweep; a sweep started by a destructor
  // below finds it taken and uses its own.
  std::vector<Routine::Handle> finished = std::move(finishedScratch_);
  finished.clear();
  auto end = std::remove_if(entries_.begin(), entries_.end(), [&](Entry& e) {
    if (!e.stopped) return false;
    finished.push_back(e.handle);
    return true;
  });
  entries_.erase(end, entries_.end());
  // Destroying a frame runs destructors of its locals, which may stop other routines.
  for (auto h : finished) h.destroy();
  finished.clear();
  if (finished.capacity() > finishedScratch_.capacity()) finishedScratch_ = std::move(finished);
}

}  // namespace platform
