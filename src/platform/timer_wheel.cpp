/*
 * Keeps near wake times in a ring of tick buckets and distant ones in a heap, and hands out those
 * that are due. PopDue empties what the time has crossed, moves cursor_ up, puts back entries that
 * are not quite due and then lets PullNear refill the ring from the heap. Ring entries lie less
 * than BucketCount ticks from cursor_, so two different ticks never share a bucket.
 */
#include "platform/timer_wheel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

std::int64_t TimerWheel::TickOfOutside(double time) {
  // A wake time that is not a number never comes.
  if (std::isnan(time)) return std::numeric_limits<std::int64_t>::max();
  // Negative times need a real floor: -0.01 s is -0.64 ticks and belongs to tick -1, where a cast
  // would give 0. The limits below come before the cast because converting an out-of-range double
  // is undefined.
  const double ticks = std::floor(time * TicksPerSecond);
  if (ticks >= 9e18) return std::numeric_limits<std::int64_t>::max();
  if (ticks <= -9e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(ticks);
}

void TimerWheel::Place(const TimerEntry& entry, std::int64_t tick) {
  // A distance of 4096 would wrap round to the cursor's own bucket.
  if (tick - cursor_ >= BucketCount) return PushFar(entry, tick);
  *Room(BucketOf(tick)) = entry;
}

std::int32_t TimerWheel::TakeChunk() {
  std::int32_t at = freeChunks_;
  if (at != None) {
    freeChunks_ = chunks_[static_cast<std::size_t>(at)].next;
  } else {
    // Chunks are linked by index, since growing the pool can move them.
    at = static_cast<std::int32_t>(chunks_.size());
    chunks_.emplace_back();
  }
  chunks_[static_cast<std::size_t>(at)].next = None;
  return at;
}

TimerEntry* TimerWheel::RoomInANewChunk(Bucket& b) {
  const std::int32_t fresh = TakeChunk();
  if (b.tail == None)
    b.head = fresh;
  else
    chunks_[static_cast<std::size_t>(b.tail)].next = fresh;
  b.tail = fresh;
  // The count starts at one because the caller fills the returned entry.
  b.tailCount = 1;
  return &chunks_[static_cast<std::size_t>(fresh)].entries[0];
}

void TimerWheel::PopDue(double now, std::vector<TimerEntry>& due) {
  const double reach = now + Epsilon;
  // The tick includes Epsilon: at 0.9999999999 s the reach is just past 1 s, so bucket 64 is
  // opened and a wait until 1.0 is found.
  const std::int64_t nowTick = TickOf(reach);
  keep_.clear();
  // A bucket spans 1/64 s, so an opened one may hold entries still ahead; the exact time decides.
  auto sort = [&](const TimerEntry& e) {
    if (reach >= e.until)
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
    // The cursor stays on the current tick, not the next, because later adds may still fall in it.
    // It must move before the kept entries are added, as Add places them relative to it.
    cursor_ = nowTick;
  }
  for (const TimerEntry& e : keep_) Add(e);
  PullNear();
}

void TimerWheel::PullNear() {
  while (!far_.empty() && far_.front().tick - cursor_ < BucketCount) {
    const Far f = far_.front();
    PopFar();
    Place(f.entry, std::max(f.tick, cursor_));
  }
}

// The heap orders by tick, not by the raw time, so a NaN wake time (the last tick) sorts.
void TimerWheel::PushFar(const TimerEntry& entry, std::int64_t tick) {
  const Far item{tick, entry};
  std::size_t i = far_.size();
  far_.push_back(item);
  // Parents move down until the new item's place is found. With four children per node, index 6
  // has parent 1, whose children are 5 to 8.
  while (i > 0) {
    const std::size_t parent = (i - 1) / 4;
    if (!(tick < far_[parent].tick)) break;
    far_[i] = far_[parent];
    i = parent;
  }
  far_[i] = item;
}

void TimerWheel::PopFar() {
  // The last item refills the root: the earliest child moves up into the gap until none is earlier
  // than the item.
  const Far item = far_.back();
  far_.pop_back();
  if (far_.empty()) return;
  const std::size_t n = far_.size();
  std::size_t i = 0;
  while (true) {
    const std::size_t first = 4 * i + 1;
    if (first >= n) break;
    std::size_t best = first;
    const std::size_t last = std::min(first + 4, n);
    for (std::size_t c = first + 1; c < last; ++c)
      if (far_[c].tick < far_[best].tick) best = c;
    if (!(far_[best].tick < item.tick)) break;
    far_[i] = far_[best];
    i = best;
  }
  far_[i] = item;
}

}  // namespace platform
