#include "platform/timer_wheel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

std::int64_t TimerWheel::TickOf(double time) {
  // A wake time that is not a number never comes.
  if (std::isnan(time)) return std::numeric_limits<std::int64_t>::max();
  const double ticks = std::floor(time * TicksPerSecond);
  if (ticks >= 9e18) return std::numeric_limits<std::int64_t>::max();
  if (ticks <= -9e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(ticks);
}

void TimerWheel::Add(const TimerEntry& entry) { Place(entry, std::max(TickOf(entry.until), cursor_)); }

void TimerWheel::Place(const TimerEntry& entry, std::int64_t tick) {
  if (tick - cursor_ >= BucketCount) return PushFar(entry, tick);
  Append(BucketOf(tick), entry);
}

void TimerWheel::Append(std::size_t bucket, const TimerEntry& entry) {
  std::int32_t at = free_;
  if (at != None) {
    free_ = pool_[static_cast<std::size_t>(at)].next;
    pool_[static_cast<std::size_t>(at)] = {entry, None};
  } else {
    at = static_cast<std::int32_t>(pool_.size());
    pool_.push_back({entry, None});
  }
  if (tail_[bucket] == None)
    head_[bucket] = at;
  else
    pool_[static_cast<std::size_t>(tail_[bucket])].next = at;
  tail_[bucket] = at;
  ++inRing_;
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
  while (i > 0) {
    const std::size_t parent = (i - 1) / 4;
    if (!(tick < far_[parent].tick)) break;
    far_[i] = far_[parent];
    i = parent;
  }
  far_[i] = item;
}

void TimerWheel::PopFar() {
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
