#pragma once
// The phone's package manager as the desktop answers it. Installed packages: this app (build
// setting "packageName") and every name listed one a line in "installed_packages.txt" in the
// data folder. This app's first-install time: "first_install.txt" in the data folder
// (milliseconds since 1970-01-01), written by the first launch that asks, as the phone
// records it when the app arrives.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace platform::android {

class PackageManager final : public EngineService {
 public:
  static constexpr const char* InstalledFile = "installed_packages.txt";
  static constexpr const char* FirstInstallFile = "first_install.txt";

  explicit PackageManager(Engine& engine);

  // False for an empty name.
  bool IsInstalled(std::string_view packageName);
  // The other packages listed, ";"-joined (what a card SDK reports as installed).
  std::string InstalledPackages();
  // Milliseconds since 1970-01-01; a record that cannot be read or written is replaced by
  // the present (one error logged), so a damaged file only delays what waits a day.
  std::int64_t FirstInstallTime();

 private:
  void LoadInstalled();

  Engine& engine_;
  bool installedLoaded_ = false;
  std::vector<std::string> installed_;
  std::int64_t firstInstall_ = -1;
};

}  // namespace platform::android
