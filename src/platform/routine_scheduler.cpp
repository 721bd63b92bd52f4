#include "platform/routine_scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/component.h"
#include "platform/frame_time.h"
#include "platform/log.h"
#include "platform/node.h"

namespace platform {

namespace {

constexpr std::size_t PrefetchAhead = 8;

// A wait on time sits in the wheels (or on its way there) rather than on the polled list.
bool OnTime(WaitKind kind) { return kind == WaitKind::Seconds || kind == WaitKind::RealSeconds; }

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : slots_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  handle.resume();
  auto& promise = handle.promise();
  if (promise.failure) {
    Entry failed{0, &owner, std::move(name), handle};
    LogFailure(failed);
  }
  // A routine whose first steps deactivated its own node ends there.
  if (promise.failure || handle.done() || !owner.GetNode().ActiveInHierarchy()) {
    handle.destroy();
    return 0;
  }
  promise.wait.afterFrame = time_.frameCount;

  Slot slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    assert(slots_.size() <= SlotMask && "more routines at once than an id can name");
    slot = static_cast<Slot>(slots_.size());
    slots_.emplace_back();
    liveSeq_.push_back(0);
  }
  Entry& e = slots_[slot];
  e.seq = nextSeq_++;
  const RoutineId id = IdOf(e.seq, slot);
  e.owner = &owner;
  e.name = std::move(name);
  e.handle = handle;
  liveSeq_[slot] = e.seq;
  ++running_;
  e.newerOfOwner = NoSlot;
  e.olderOfOwner = owner.newestRoutine_;
  if (e.olderOfOwner != NoSlot) slots_[e.olderOfOwner].newerOfOwner = slot;
  owner.newestRoutine_ = slot;
  File({slot, e.seq}, handle);
  return id;
}

void RoutineScheduler::MarkStopped(Slot slot) {
  Entry& e = slots_[slot];
  // Free, or marked already.
  if (liveSeq_[slot] == 0) return;
  liveSeq_[slot] = 0;
  --running_;
  // Every other routine waiting on time has an entry filed that is stale from now on.
  if (slot == resuming_) {
    resumingStopped_ = true;
  } else if (OnTime(e.handle.promise().wait.kind)) {
    ++staleTimers_;
  }
  if (e.newerOfOwner != NoSlot)
    slots_[e.newerOfOwner].olderOfOwner = e.olderOfOwner;
  else
    e.owner->newestRoutine_ = e.olderOfOwner;
  if (e.olderOfOwner != NoSlot) slots_[e.olderOfOwner].newerOfOwner = e.newerOfOwner;
  e.newerOfOwner = e.olderOfOwner = NoSlot;
  stopped_.push_back(slot);
}

bool RoutineScheduler::FindRunning(RoutineId id, Slot& slot) const {
  slot = static_cast<Slot>(id & SlotMask);
  const std::uint64_t seq = id >> SlotBits;
  return seq != 0 && slot < liveSeq_.size() && liveSeq_[slot] == seq;
}

void RoutineScheduler::Stop(RoutineId id) {
  Slot slot;
  if (!FindRunning(id, slot)) return;
  MarkStopped(slot);
  if (!ticking_) Sweep();
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  // Marking takes a routine out of the chain: step to the next one first.
  for (Slot s = owner.newestRoutine_; s != NoSlot;) {
    const Slot older = slots_[s].olderOfOwner;
    if (slots_[s].name == name) MarkStopped(s);
    s = older;
  }
  if (!ticking_) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  // Most components own none: every one of a node going inactive is asked.
  if (owner.newestRoutine_ == NoSlot) return;
  while (owner.newestRoutine_ != NoSlot) MarkStopped(owner.newestRoutine_);
  if (!ticking_) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  Slot slot;
  return FindRunning(id, slot);
}

bool RoutineScheduler::Live(Ref r) const { return liveSeq_[r.slot] == r.seq; }

bool RoutineScheduler::Ready(const RoutineWait& w) const {
  if (time_.frameCount <= w.afterFrame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    // Waits on time are filed in the wheels, never asked.
    case WaitKind::Seconds:
    case WaitKind::RealSeconds: return true;
    case WaitKind::Until: return w.condition && *w.condition && (*w.condition)();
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

// Inlined into the pass, the one place that resumes: a wake is the pass's whole work.
[[gnu::always_inline]] inline void RoutineScheduler::Run(Ref ref, Routine::Handle handle) {
  // The body may start routines, which can move the slots: look the entry up afterwards.
  resuming_ = ref.slot;
  resumingStopped_ = false;
  handle.resume();
  // A routine that failed has ended too.
  if (handle.done()) [[unlikely]] {
    if (handle.promise().failure) LogFailure(slots_[ref.slot]);
    MarkStopped(ref.slot);
    resuming_ = NoSlot;
    return;
  }
  resuming_ = NoSlot;
  // It may have stopped itself.
  if (resumingStopped_) return;
  RoutineWait& w = handle.promise().wait;
  // In the pass a wait on time joins the wheels at once, this frame's wakes being taken; only
  // a polled wait needs the frame it began in.
  if (w.kind == WaitKind::Seconds) return scaled_.Add(time_.time + w.seconds, ref.seq, handle.address(), ref.slot);
  if (w.kind == WaitKind::RealSeconds)
    return real_.Add(time_.unscaledTime + w.seconds, ref.seq, handle.address(), ref.slot);
  w.afterFrame = time_.frameCount;
  polled_.push_back(ref);
}

void RoutineScheduler::File(Ref ref, Routine::Handle handle) {
  const RoutineWait& w = handle.promise().wait;
  if (OnTime(w.kind)) {
    const bool real = w.kind == WaitKind::RealSeconds;
    const double until = (real ? time_.unscaledTime : time_.time) + w.seconds;
    // This frame's wakes are taken at the start of its pass: a wait filed during the pass
    // cannot end before the next one, a wait filed before it joins the wheels after them.
    if (ticking_) return (real ? real_ : scaled_).Add(until, ref.seq, handle.address(), ref.slot);
    return waiting_.push_back({{until, ref.seq, handle.address(), ref.slot}, real, time_.frameCount});
  }
  // A pass rebuilds the polled list in start order; newcomers join behind it.
  (ticking_ ? started_ : polled_).push_back(ref);
}

void RoutineScheduler::Tick() {
  ticking_ = true;
  due_.clear();
  auto join = [this](bool filedThisFrame) {
    for (const Waiting& w : waiting_)
      if ((w.filedIn == time_.frameCount) == filedThisFrame) (w.real ? real_ : scaled_).Add(w.entry);
  };
  join(false);
  scaled_.PopDue(time_.time, due_);
  real_.PopDue(time_.unscaledTime, due_);
  join(true);
  waiting_.clear();
  auto bySeq = [](const TimerEntry& a, const TimerEntry& b) { return a.seq < b.seq; };
  if (!std::is_sorted(due_.begin(), due_.end(), bySeq)) std::sort(due_.begin(), due_.end(), bySeq);

  // One pass in start order over the polled routines and the due timers; the polled ones
  // not yet ready make the next frame's list.
  asked_.swap(polled_);
  polled_.clear();
  std::size_t p = 0;
  std::size_t d = 0;
  while (p < asked_.size() || d < due_.size()) {
    if (d < due_.size() && (p == asked_.size() || due_[d].seq < asked_[p].seq)) {
      // The due frames are spread over every routine's memory: ask for one a few turns
      // ahead so that its lines arrive while the ones before it run.
      if (d + PrefetchAhead < due_.size()) {
        const TimerEntry& ahead = due_[d + PrefetchAhead];
        if (staleTimers_ != 0) __builtin_prefetch(&liveSeq_[ahead.slot]);
        __builtin_prefetch(ahead.frame, 1);
        __builtin_prefetch(static_cast<const char*>(ahead.frame) + 64, 1);
      }
      const TimerEntry& t = due_[d++];
      const Ref ref{t.slot, t.seq};
      // A timer's readiness was settled before the pass; its routine runs unless it was
      // stopped, which only a stale entry can tell.
      if (staleTimers_ != 0 && !Live(ref)) {
        --staleTimers_;
        continue;
      }
      Run(ref, Routine::Handle::from_address(t.frame));
    } else {
      const Ref ref = asked_[p++];
      if (!Live(ref)) continue;
      // A poll is asked at its turn, after the routines before it have run.
      const Routine::Handle handle = slots_[ref.slot].handle;
      if (Ready(handle.promise().wait))
        Run(ref, handle);
      else
        polled_.push_back(ref);
    }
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
    e.owner = nullptr;
    e.name.clear();
    e.handle = {};
    freeSlots_.push_back(s);
  }
  stopped_.clear();
  // Stopped sleepers stay in the wheels until met; past half a wheel, drop them.
  for (auto* wheel : {&scaled_, &real_})
    if (wheel->Size() > 64 && wheel->Size() > 2 * running_)
      wheel->Compact([this](const TimerEntry& t) {
        if (liveSeq_[t.slot] == t.seq) return true;
        assert(staleTimers_ > 0 && "a stale entry on time that no stop counted");
        --staleTimers_;
        return false;
      });
  // Destroying a frame runs destructors of its locals, which may stop other routines.
  for (auto h : finished) h.destroy();
  finished.clear();
  if (finished.capacity() > finishedScratch_.capacity()) finishedScratch_ = std::move(finished);
}

}  // namespace platform
