/*
 * Holds the old and new target of each bar and one shared clock, from which Value works out a
 * bar's place at any moment.
 */
#include "screens/gun_stat_bars.h"

#include <algorithm>

namespace screens {

void GunStatBars::SetIndexValue(const Values& v) {
  for (int i = 0; i < Count; ++i) {
    if (!isFirst) dicValue[i].start = dicValue[i].target;
    dicValue[i].target = v[i];
  }
  isFirst = false;
  time = 0;
  isPlay = true;
}

void GunStatBars::Advance(float dt) {
  if (!isPlay) return;
  time += dt;
  if (time >= duration) isPlay = false;
}

float GunStatBars::Value(int i) const {
  const Pair& p = dicValue[i];
  const float from = std::clamp(p.start, 0.0f, 1.0f);
  const float to = std::clamp(p.target, 0.0f, 1.0f);
  const float t = std::min(time / duration, 1.0f);
  // From 0.2 to 0.8 at 0.15 s, half the duration, gives 0.5.
  return from + (to - from) * t;
}

}  // namespace screens
