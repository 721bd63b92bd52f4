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

// Half a cache line. A wait begun in a frame must not end in it: the scheduler adds those
// begun outside its pass only after that frame's wakes are taken, so an entry needs no frame
// number.
struct TimerEntry {
  double until;       // scaled or unscaled time at which the wait ends
  std::uint64_t seq;  // the tenant of `slot` it was queued for
  void* frame;        // the routine's coroutine frame, so a wake looks up no slot
  std::uint32_t slot;
};

class TimerWheel {
 public:
  // Time within this of the wake time counts as reached (sixty frames of 1/60 s add up to a
  // hair under one second).
  static constexpr double Epsilon = 1e-9;

  TimerWheel() : buckets_(BucketCount) {}

  // The fields go straight to their place: a copy through a temporary would wait on the
  // stores of its parts.
  void Add(double until, std::uint64_t seq, void* frame, std::uint32_t slot) {
    const std::int64_t tick = std::max(TickOf(until), cursor_);
    if (tick - cursor_ >= BucketCount) return PushFar({until, seq, frame, slot}, tick);
    TimerEntry* to = Room(BucketOf(tick));
    to->until = until;
    to->seq = seq;
    to->frame = frame;
    to->slot = slot;
  }
  void Add(const TimerEntry& e) { Add(e.until, e.seq, e.frame, e.slot); }
  // Moves every entry due at `now` into `due` (in no particular order), the stale tenants'
  // too: the caller tells those apart at their turn.
  void PopDue(double now, std::vector<TimerEntry>& due);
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
    Bucket& b = buckets_[bucket];
    if (b.tail != None && b.tailCount < ChunkEntries)
      return &chunks_[static_cast<std::size_t>(b.tail)].entries[b.tailCount++];
    return RoomInANewChunk(b);
  }
  struct Bucket;
  TimerEntry* RoomInANewChunk(Bucket& b);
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
  static constexpr std::uint32_t ChunkEntries = 7;
  struct alignas(64) Chunk {  // four cache lines
    TimerEntry entries[ChunkEntries];
    std::int32_t next;
  };
  // Every chunk of a bucket is full but its last, which holds `tailCount`.
  struct Bucket {
    std::int32_t head = None;
    std::int32_t tail = None;
    std::uint32_t tailCount = 0;
  };
  std::int32_t TakeChunk();
  std::vector<Chunk> chunks_;
  std::int32_t freeChunks_ = None;  // unused chunks, chained
  std::vector<Bucket> buckets_;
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
  const Bucket b = buckets_[bucket];
  buckets_[bucket] = {};
  std::int32_t at = b.head;
  while (at != None) {
    Chunk& chunk = chunks_[static_cast<std::size_t>(at)];
    // Chunks lie where the pool had them free: ask for the next one's lines now.
    if (chunk.next != None) {
      const char* lines = reinterpret_cast<const char*>(&chunks_[static_cast<std::size_t>(chunk.next)]);
      for (std::size_t b = 0; b < sizeof(Chunk); b += 64) __builtin_prefetch(lines + b);
    }
    const std::uint32_t count = at == b.tail ? b.tailCount : ChunkEntries;
    for (std::uint32_t i = 0; i < count; ++i) take(chunk.entries[i]);
    inRing_ -= count;
    const std::int32_t next = chunk.next;
    chunk.next = freeChunks_;
    freeChunks_ = at;
    at = next;
  }
}

template <class Live>
void TimerWheel::Compact(Live&& live) {
  for (std::size_t b = 0; b < buckets_.size(); ++b) {
    if (buckets_[b].head == None) continue;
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
