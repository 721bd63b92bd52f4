#include "platform/android_services.h"

#include <string>

#include "platform/log.h"

namespace platform::android {

void Vibrate(std::int64_t milliseconds) {
  Log::Info("android: com.tool.VibrationTool.Vibrate " + std::to_string(milliseconds) + " ms");
}

}  // namespace platform::android
