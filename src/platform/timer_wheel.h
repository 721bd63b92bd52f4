#pragma once
// Wake times of sleeping routines. The next minute is a ring of buckets of 1/64 s
// each; a wait longer than the ring sits in a heap until it comes within reach. A frame
// opens only the buckets its time crossed, so it costs what wakes, not what sleeps, at any
// number of sleepers. Entries carry what the wake test and the resume need, so a frame reads
// no routine that stays asleep and no slot of one that wakes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct TimerEntry {
  double until;             // scaled or unscaled time at which the wait ends
  std::int64_t afterFrame;  // no wait ends in the frame in which it began
  std::uint64_t seq;        // the tenant of `slot` it was queued for
  void* frame;              // the routine's coroutine frame, so a wake looks up no slot
  std::uint32_t slot;
};

class TimerWheel {
 public:
  // Time within this of the wake time counts as reached (sixty frames of 1/60 s add up to a
  // hair under one second).
  static constexpr double Epsilon = 1e-9;

  TimerWheel() : head_(BucketCount, None), tail_(BucketCount, None) {}

  void Add(const TimerEntry& entry) {
    const std::int64_t tick = std::max(TickOf(entry.until), cursor_);
    if (tick - cursor_ >= BucketCount) return PushFar(entry, tick);
    *Room(BucketOf(tick)) = entry;
  }
  // Moves every entry due at `now` in frame `frame` into `due` (in no particular order), the
  // stale tenants' too: the caller tests each tenant at its turn anyway.
  void PopDue(double now, std::int64_t frame, std::vector<TimerEntry>& due);
  // Drops every entry `live` refuses.
  template <class Live>
  void Compact(Live&& live);
  std::size_t Size() const { return inRing_ + far_.size(); }

 private:
  static constexpr int TicksPerSecond = 64;
  static constexpr std::int64_t BucketCount = 4096;  // a minute ahead

  static std::int64_t TickOf(double time) {
    const double ticks = time * TicksPerSecond;
    // A cast truncates, which is the floor at and above zero; NaN fails the test.
    if (ticks >= 0 && ticks < 9e18) return static_cast<std::int64_t>(ticks);
    return TickOfOutside(time);
  }
  // Negative, huge and not-a-number wake times.
  static std::int64_t TickOfOutside(double time);
  static std::size_t BucketOf(std::int64_t tick) { return static_cast<std::size_t>(tick & (BucketCount - 1)); }
  void Place(const TimerEntry& entry, std::int64_t tick);
  // The place for a new entry at a bucket's end.
  TimerEntry* Room(std::size_t bucket) {
    ++inRing_;
    // Most adds land in a bucket whose last chunk has room.
    const std::int32_t tail = tail_[bucket];
    if (tail != None) {
      Chunk& chunk = chunks_[static_cast<std::size_t>(tail)];
      if (chunk.count < ChunkEntries) return &chunk.entries[chunk.count++];
    }
    return RoomInANewChunk(bucket);
  }
  TimerEntry* RoomInANewChunk(std::size_t bucket);
  void PushFar(const TimerEntry& entry, std::int64_t tick);
  void PopFar();
  // Brings waits from the heap into the ring once they are within its reach.
  void PullNear();

  // Empties a bucket, handing each entry to `take` in the order it was placed; `take` must
  // not add to the wheel.
  template <class Take>
  void Drain(std::size_t bucket, Take&& take);

  // Each bucket is a list of chunks of entries taken from one pool, so that a drain reads
  // entries side by side and a bucket used for the first time costs nothing once the pool
  // has grown to the most chunks ever in use. A drained chunk is the next one handed out,
  // while it is still in the cache.
  static constexpr std::int32_t None = -1;
  static constexpr std::uint32_t ChunkEntries = 8;
  struct Chunk {
    TimerEntry entries[ChunkEntries];
    std::int32_t next;
    std::uint32_t count;
  };
  std::int32_t TakeChunk();
  std::vector<Chunk> chunks_;
  std::int32_t freeChunks_ = None;  // unused chunks, chained
  std::vector<std::int32_t> head_, tail_;
  struct Far {
    std::int64_t tick;
    TimerEntry entry;
  };
  std::vector<Far> far_;          // 4-ary min-heap by wake tick
  std::vector<TimerEntry> keep_;  // scratch reused from frame to frame
  std::int64_t cursor_ = 0;       // every bucket before this tick is empty
  std::size_t inRing_ = 0;
};

template <class Take>
void TimerWheel::Drain(std::size_t bucket, Take&& take) {
  std::int32_t at = head_[bucket];
  head_[bucket] = tail_[bucket] = None;
  while (at != None) {
    Chunk& chunk = chunks_[static_cast<std::size_t>(at)];
    for (std::uint32_t i = 0; i < chunk.count; ++i) take(chunk.entries[i]);
    inRing_ -= chunk.count;
    const std::int32_t next = chunk.next;
    chunk.next = freeChunks_;
    freeChunks_ = at;
    at = next;
  }
}

template <class Live>
void TimerWheel::Compact(Live&& live) {
  for (std::size_t b = 0; b < head_.size(); ++b) {
    if (head_[b] == None) continue;
    keep_.clear();
    Drain(b, [&](const TimerEntry& e) {
      if (live(e)) keep_.push_back(e);
    });
    for (const TimerEntry& e : keep_) *Room(b) = e;
  }
  std::erase_if(far_, [&](const Far& f) { return !live(f.entry); });
  // A sorted array is a heap.
  std::sort(far_.begin(), far_.end(), [](const Far& a, const Far& b) { return a.tick < b.tick; });
}

}  // namespace platform
