#include "platform/clock.h"

#include <chrono>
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

}  // namespace platform
