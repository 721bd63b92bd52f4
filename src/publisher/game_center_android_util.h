#pragma once
// The Android helpers of the promotion features: install checks, this app's first-install
// time and the store-aware link opener (desktop stand-ins in platform/).
#include <cstdint>
#include <string>
#include <string_view>

namespace publisher {

class GameCenterAndroidUtil {
 public:
  // False for an empty name.
  static bool IsInstalled(std::string_view packageName);
  // Local clock ticks; 1970-01-01 00:00 without an engine.
  static std::int64_t GetFirstInstallTime();
  // 1 opened in the store app, 0 opened elsewhere, -1 nothing could open it.
  static int OpenUrl(std::string_view link);
};

}  // namespace publisher
