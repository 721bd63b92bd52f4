/*
 * Passes install checks and links to the platform's package manager and link opener, with fixed
 * answers for the install queries when there is no engine.
 */
#include "publisher/game_center_android_util.h"

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/link_opener.h"
#include "platform/package_manager.h"

namespace publisher {

bool GameCenterAndroidUtil::IsInstalled(std::string_view packageName) {
  if (packageName.empty() || !platform::Engine::HasCurrent()) return false;
  return platform::Engine::Current().Service<platform::android::PackageManager>().IsInstalled(packageName);
}

std::int64_t GameCenterAndroidUtil::GetFirstInstallTime() {
  if (!platform::Engine::HasCurrent()) return platform::UnixEpochTicks;
  const std::int64_t ms = platform::Engine::Current().Service<platform::android::PackageManager>().FirstInstallTime();
  // The package manager counts milliseconds since 1970 and the result counts ticks, so 2000 ms add
  // two seconds' worth of TicksPerSecond.
  return platform::UnixEpochTicks + ms * (platform::TicksPerSecond / 1000);
}

int GameCenterAndroidUtil::OpenUrl(std::string_view link) { return platform::android::OpenUrl(link); }

}  // namespace publisher
