#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

std::int64_t LocalNowTicks() {
  auto now = std::chrono::system_clock::now();
  auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return UnixEpochTicks + since / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

std::int64_t SystemClock::NowTicks() const { return LocalNowTicks(); }

void SimulatedClock::Advance(double seconds) {
  if (!std::isfinite(seconds)) return;
  // In doubles first: seconds * TicksPerSecond may be far past what an int64 holds.
  const double ticks = static_cast<double>(ticks_) + seconds * TicksPerSecond;
  if (ticks <= 0) {
    ticks_ = 0;
  } else if (ticks >= static_cast<double>(MaxClockTicks)) {
    ticks_ = MaxClockTicks;
  } else {
    ticks_ += static_cast<std::int64_t>(seconds * TicksPerSecond);  // exact for moves in range
  }
}

}  // namespace platform
