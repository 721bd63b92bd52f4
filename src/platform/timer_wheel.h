#pragma once
// Wake times of sleeping routines. The next minute is a ring of buckets of 1/64 s
// each; a wait longer than the ring sits in a heap until it comes within reach. A frame
// opens only the buckets its time crossed, so it costs what wakes, not what sleeps, at any
// number of sleepers. Entries carry what the wake test needs, so a frame reads no routine
// that stays asleep.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct TimerEntry {
  double until;             // scaled or unscaled time at which the wait ends
  std::int64_t afterFrame;  // no wait ends in the frame in which it began
  std::uint32_t slot;       // the scheduler's slot and the tenant it was queued for
  std::uint64_t seq;
};

class TimerWheel {
 public:
  // Time within this of the wake time counts as reached (sixty frames of 1/60 s add up to a
  // hair under one second).
  static constexpr double Epsilon = 1e-9;

  TimerWheel() : head_(BucketCount, None), tail_(BucketCount, None) {}

  void Add(const TimerEntry& entry);
  // Moves every entry due at `now` in frame `frame` whose tenant `live` accepts into `due`
  // (in no particular order); entries of stale tenants are dropped, the rest kept.
  template <class Live>
  void PopDue(double now, std::int64_t frame, Live&& live, std::vector<TimerEntry>& due);
  // Drops every entry `live` refuses.
  template <class Live>
  void Compact(Live&& live);
  std::size_t Size() const { return inRing_ + far_.size(); }

 private:
  static constexpr int TicksPerSecond = 64;
  static constexpr std::int64_t BucketCount = 4096;  // a minute ahead

  static std::int64_t TickOf(double time);
  static std::size_t BucketOf(std::int64_t tick) { return static_cast<std::size_t>(tick & (BucketCount - 1)); }
  void Place(const TimerEntry& entry, std::int64_t tick);
  // Appends to a bucket.
  void Append(std::size_t bucket, const TimerEntry& entry);
  void PushFar(const TimerEntry& entry, std::int64_t tick);
  void PopFar();
  // Brings waits from the heap into the ring once they are within its reach.
  void PullNear();

  // Empties a bucket, handing each entry to `take` in the order it was placed.
  template <class Take>
  void Drain(std::size_t bucket, Take&& take);

  // Each bucket is a list threaded through one pool of links, so that a bucket used for
  // the first time costs nothing once the pool has grown to the most entries ever waiting.
  static constexpr std::int32_t None = -1;
  struct Link {
    TimerEntry entry;
    std::int32_t next;
  };
  std::vector<Link> pool_;
  std::int32_t free_ = None;  // unused links, chained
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

template <class Live>
void TimerWheel::PopDue(double now, std::int64_t frame, Live&& live, std::vector<TimerEntry>& due) {
  const double reach = now + Epsilon;
  const std::int64_t nowTick = TickOf(reach);
  keep_.clear();
  auto sort = [&](const TimerEntry& e) {
    if (!live(e)) return;
    if (reach >= e.until && frame > e.afterFrame)
      due.push_back(e);
    else
      keep_.push_back(e);
  };
  while (!far_.empty() && far_.front().tick <= nowTick) {
    const TimerEntry e = far_.front().entry;
    PopFar();
    sort(e);
  }
  if (nowTick >= cursor_) {
    // A jump past the whole ring opens each bucket once.
    const std::int64_t last = nowTick - cursor_ >= BucketCount ? cursor_ + BucketCount - 1 : nowTick;
    for (std::int64_t t = cursor_; t <= last; ++t) Drain(BucketOf(t), sort);
    cursor_ = nowTick;
  }
  for (const TimerEntry& e : keep_) Add(e);
  PullNear();
}

template <class Take>
void TimerWheel::Drain(std::size_t bucket, Take&& take) {
  std::int32_t at = head_[bucket];
  head_[bucket] = tail_[bucket] = None;
  while (at != None) {
    Link& link = pool_[static_cast<std::size_t>(at)];
    const std::int32_t next = link.next;
    const TimerEntry e = link.entry;
    link.next = free_;
    free_ = at;
    --inRing_;
    take(e);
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
    for (const TimerEntry& e : keep_) Append(b, e);
  }
  std::erase_if(far_, [&](const Far& f) { return !live(f.entry); });
  // A sorted array is a heap.
  std::sort(far_.begin(), far_.end(), [](const Far& a, const Far& b) { return a.tick < b.tick; });
}

}  // namespace platform
