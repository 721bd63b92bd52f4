#pragma once
// Holds every running routine and resumes those whose wait is over, once per frame after
// Update, in the order they were started. Routines waiting on time sit in a timer wheel, so a
// frame costs what wakes, not what sleeps; the other waits are checked every frame. Stopping is deferred: a stopped
// routine is swept after the pass, so a routine may stop itself or others while it runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine.h"
#include "platform/timer_wheel.h"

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
  std::size_t RunningCount() const { return running_; }

  void Tick();

 private:
  using Slot = std::uint32_t;
  // An id is its routine's start number above its slot, so finding a routine by id reads one
  // slot, and an id stays unique when its slot is reused. 24 bits name 16 million routines at
  // once; the 40 left count a trillion starts.
  static constexpr int SlotBits = 24;
  static constexpr RoutineId SlotMask = (RoutineId{1} << SlotBits) - 1;
  static RoutineId IdOf(std::uint64_t seq, Slot slot) { return (seq << SlotBits) | slot; }
  // The slot that id names while its routine runs; none for a stale, stopped or unknown id.
  bool FindRunning(RoutineId id, Slot& slot) const;
  static constexpr Slot NoSlot = ~Slot{0};
  // A slot's routine runs while liveSeq_ holds its seq; stopped, it keeps its frame until the
  // sweep.
  struct Entry {
    std::uint64_t seq = 0;  // start order; also tells a slot's tenants apart
    Component* owner = nullptr;
    std::string name;
    Routine::Handle handle;  // null: a free slot
    // The owner's other running routines, newer and older: a chain from its newestRoutine_.
    Slot newerOfOwner = NoSlot;
    Slot olderOfOwner = NoSlot;
  };
  // A queued routine: its slot and the tenant it was queued for, so a queue may keep
  // references to routines stopped since (they are skipped when met).
  struct Ref {
    Slot slot;
    std::uint64_t seq;
  };
  bool Live(Ref r) const;
  bool Ready(const RoutineWait& w) const;
  // In the pass: resumes once, then files the next wait, or marks the routine stopped when it
  // finished or failed.
  void Run(Ref ref, Routine::Handle handle);
  void LogFailure(const Entry& e);
  // Queues a routine just started by the kind of its wait.
  void File(Ref ref, Routine::Handle handle);
  // Takes the routine out of its owner's chain and queues it for the sweep.
  void MarkStopped(Slot slot);
  void Sweep();

  const FrameTime& time_;
  std::vector<Entry> slots_;
  // Each slot's live tenant (0: free or stopped), apart from the entries so the wheels'
  // staleness test stays in a few cache lines.
  std::vector<std::uint64_t> liveSeq_;
  std::vector<Slot> freeSlots_;
  TimerWheel scaled_;
  TimerWheel real_;
  std::vector<Ref> polled_;    // in start order
  std::vector<Ref> started_;   // started during a pass; polled from the next frame
  std::vector<Slot> stopped_;  // marked, not yet swept
  // Waits on time filed outside a pass, kept until the next pass.
  struct Waiting {
    TimerEntry entry;
    bool real;
    std::int64_t filedIn;  // frame
  };
  std::vector<Waiting> waiting_;
  // Scratch reused from frame to frame so a steady frame allocates nothing.
  std::vector<TimerEntry> due_;
  std::vector<Ref> asked_;  // the polled list a pass walks
  std::vector<Routine::Handle> finishedScratch_;
  std::uint64_t nextSeq_ = 1;
  std::size_t running_ = 0;
  // Entries on time, in the wheels or on the way to them, whose routine was stopped while they
  // waited and that no pass has met or sweep dropped yet. While there are none, every due
  // entry's routine runs, and a wake reads no liveSeq_: among many routines, that is a line
  // of its own for each one woken.
  std::size_t staleTimers_ = 0;
  // The routine Run is resuming: its entry was taken from the wheels for this resume, so a
  // stop during it leaves none stale, and Run files no next wait after it.
  Slot resuming_ = NoSlot;
  bool resumingStopped_ = false;
  bool ticking_ = false;
};

}  // namespace platform
