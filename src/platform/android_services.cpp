#include "platform/android_services.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/log.h"

namespace platform::android {

void Vibrate(std::int64_t milliseconds) {
  // Composed on the stack: a grenade's blast shakes the phone in the middle of a frame.
  char line[80];
  const int n = std::snprintf(line, sizeof line, "android: com.tool.VibrationTool.Vibrate %lld ms",
                              static_cast<long long>(milliseconds));
  Log::Info(std::string_view(line, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1))));
}

}  // namespace platform::android
