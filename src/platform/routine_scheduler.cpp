#include "platform/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/component.h"
#include "platform/frame_time.h"
#include "platform/log.h"
#include "platform/node.h"

namespace platform {

namespace {

constexpr double Epsilon = TimerWheel::Epsilon;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : slots_)
    if (e.id != 0 && e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  const RoutineId id = nextId_++;
  handle.resume();
  auto& promise = handle.promise();
  if (promise.failure) {
    Entry failed{id, 0, &owner, std::move(name), handle, false};
    LogFailure(failed);
  }
  // A routine whose first steps deactivated its own node ends there.
  if (promise.failure || handle.done() || !owner.GetNode().ActiveInHierarchy()) {
    handle.destroy();
    return 0;
  }
  RoutineWait& w = promise.wait;
  w.afterFrame = time_.frameCount;
  if (w.kind == WaitKind::Seconds) w.until = time_.time + w.duration;
  if (w.kind == WaitKind::RealSeconds) w.until = time_.unscaledTime + w.duration;

  Slot slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<Slot>(slots_.size());
    slots_.emplace_back();
    liveSeq_.push_back(0);
  }
  Entry& e = slots_[slot];
  e.id = id;
  e.seq = nextSeq_++;
  e.owner = &owner;
  e.name = std::move(name);
  e.handle = handle;
  e.stopped = false;
  liveSeq_[slot] = e.seq;
  ++running_;
  ++owner.routines_;
  File(slot, true);
  return id;
}

void RoutineScheduler::MarkStopped(Slot slot) {
  Entry& e = slots_[slot];
  if (e.id == 0 || e.stopped) return;
  e.stopped = true;
  liveSeq_[slot] = 0;
  --running_;
  if (e.owner) --e.owner->routines_;
  stopped_.push_back(slot);
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Slot s = 0; s < slots_.size(); ++s)
    if (slots_[s].id == id) MarkStopped(s);
  if (!ticking_) Sweep();
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  for (Slot s = 0; s < slots_.size(); ++s)
    if (slots_[s].id != 0 && slots_[s].owner == &owner && slots_[s].name == name) MarkStopped(s);
  if (!ticking_) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  // Most components own none: every one of a node going inactive is asked.
  for (Slot s = 0; owner.routines_ > 0 && s < slots_.size(); ++s)
    if (slots_[s].id != 0 && slots_[s].owner == &owner) MarkStopped(s);
  if (!ticking_) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return id != 0 &&
         std::any_of(slots_.begin(), slots_.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

bool RoutineScheduler::Live(Ref r) const { return liveSeq_[r.slot] == r.seq; }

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

void RoutineScheduler::LogFailure(const Entry& e) {
  try {
    std::rethrow_exception(e.handle.promise().failure);
  } catch (const std::exception& ex) {
    Log::Error("routine '" + e.name + "' on " + e.owner->GetNode().Name() + " failed: " + ex.what());
  } catch (...) {
    Log::Error("routine '" + e.name + "' on " + e.owner->GetNode().Name() + " failed");
  }
}

bool RoutineScheduler::Advance(Slot slot) {
  // The body may start routines, which can move the slots: look the entry up afterwards.
  Routine::Handle handle = slots_[slot].handle;
  handle.resume();
  auto& promise = handle.promise();
  if (promise.failure) {
    LogFailure(slots_[slot]);
    return false;
  }
  if (handle.done()) return false;
  RoutineWait& w = promise.wait;
  w.afterFrame = time_.frameCount;
  if (w.kind == WaitKind::Seconds) w.until = time_.time + w.duration;
  if (w.kind == WaitKind::RealSeconds) w.until = time_.unscaledTime + w.duration;
  return true;
}

void RoutineScheduler::File(Slot slot, bool justStarted) {
  const Entry& e = slots_[slot];
  const RoutineWait& w = e.handle.promise().wait;
  const Ref ref{slot, e.seq};
  if (w.kind == WaitKind::Seconds) return scaled_.Add({w.until, w.afterFrame, slot, e.seq});
  if (w.kind == WaitKind::RealSeconds) return real_.Add({w.until, w.afterFrame, slot, e.seq});
  // A pass rebuilds the polled list in start order; newcomers join behind it.
  (ticking_ && justStarted ? started_ : polled_).push_back(ref);
}

void RoutineScheduler::PopDue(TimerWheel& wheel, double now) {
  dueTimers_.clear();
  wheel.PopDue(
      now, time_.frameCount, [this](const TimerEntry& t) { return liveSeq_[t.slot] == t.seq; }, dueTimers_);
  for (const TimerEntry& t : dueTimers_) due_.push_back({t.slot, t.seq});
}

void RoutineScheduler::Tick() {
  ticking_ = true;
  due_.clear();
  PopDue(scaled_, time_.time);
  PopDue(real_, time_.unscaledTime);
  auto bySeq = [](const Ref& a, const Ref& b) { return a.seq < b.seq; };
  if (!std::is_sorted(due_.begin(), due_.end(), bySeq)) std::sort(due_.begin(), due_.end(), bySeq);

  // One pass in start order over the polled routines and the due timers.
  pass_.clear();
  auto p = polled_.begin();
  auto d = due_.begin();
  while (p != polled_.end() || d != due_.end()) {
    if (d == due_.end() || (p != polled_.end() && p->seq < d->seq))
      pass_.push_back({*p++, false});
    else
      pass_.push_back({*d++, true});
  }
  polled_.clear();
  for (const Turn& turn : pass_) {
    if (!Live(turn.ref)) continue;
    // A timer's readiness was settled before the pass; a poll is asked at its turn, after
    // the routines before it have run.
    if (!turn.timed && !Ready(slots_[turn.ref.slot])) {
      polled_.push_back(turn.ref);
      continue;
    }
    if (!Advance(turn.ref.slot))
      MarkStopped(turn.ref.slot);
    else if (!slots_[turn.ref.slot].stopped)
      File(turn.ref.slot, false);
  }
  polled_.insert(polled_.end(), started_.begin(), started_.end());
  started_.clear();
  ticking_ = false;
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (stopped_.empty()) return;
  // Destroyed in start order. The list's capacity is kept from sweep to sweep; a sweep
  // started by a destructor below finds it taken and uses its own.
  std::sort(stopped_.begin(), stopped_.end(), [this](Slot a, Slot b) { return slots_[a].seq < slots_[b].seq; });
  std::vector<Routine::Handle> finished = std::move(finishedScratch_);
  finished.clear();
  for (Slot s : stopped_) {
    Entry& e = slots_[s];
    finished.push_back(e.handle);
    e.id = 0;
    e.owner = nullptr;
    e.name.clear();
    e.handle = {};
    e.stopped = false;
    freeSlots_.push_back(s);
  }
  stopped_.clear();
  // Stopped sleepers stay in the wheels until met; past half a wheel, drop them.
  for (auto* wheel : {&scaled_, &real_})
    if (wheel->Size() > 64 && wheel->Size() > 2 * running_)
      wheel->Compact([this](const TimerEntry& t) { return liveSeq_[t.slot] == t.seq; });
  // Destroying a frame runs destructors of its locals, which may stop other routines.
  for (auto h : finished) h.destroy();
  finished.clear();
  if (finished.capacity() > finishedScratch_.capacity()) finishedScratch_ = std::move(finished);
}

}  // namespace platform
