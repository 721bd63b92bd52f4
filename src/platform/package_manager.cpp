/*
 * Answers questions about installed packages and the first launch from the build settings and two
 * files in the data folder. Each file is read when first needed, and later calls answer from
 * memory, so edits made during a run go unseen.
 */
#include "platform/package_manager.h"

#include <charconv>
#include <fstream>

#include "platform/build_settings.h"
#include "platform/log.h"

namespace platform::android {

namespace {

// The result points into the caller's text and must not outlive it. Dropping '\r' lets files with
// Windows line ends match.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

PackageManager::PackageManager(Engine& engine) : engine_(engine) {}

void PackageManager::LoadInstalled() {
  // The flag is set before reading, so a missing file means an empty list and is not tried again.
  if (std::exchange(installedLoaded_, true)) return;
  std::ifstream in(engine_.Options().dataDir / InstalledFile);
  for (std::string line; std::getline(in, line);)
    if (std::string_view name = Trimmed(line); !name.empty()) installed_.emplace_back(name);
}

bool PackageManager::IsInstalled(std::string_view packageName) {
  if (packageName.empty()) return false;
  if (packageName == engine_.Service<BuildSettings>().Text("packageName")) return true;
  LoadInstalled();
  for (const std::string& name : installed_)
    if (name == packageName) return true;
  return false;
}

std::string PackageManager::InstalledPackages() {
  LoadInstalled();
  std::string joined;
  for (const std::string& name : installed_) {
    if (!joined.empty()) joined += ';';
    joined += name;
  }
  return joined;
}

std::int64_t PackageManager::FirstInstallTime() {
  // -1 means not known yet; 0 is a valid time.
  if (firstInstall_ >= 0) return firstInstall_;
  const auto path = engine_.Options().dataDir / FirstInstallFile;
  std::error_code ec;
  const bool present = std::filesystem::exists(path, ec);
  // A missing file is the normal first launch and logs nothing here.
  if (std::ifstream in(path); present && in) {
    std::string line;
    std::getline(in, line);
    const std::string_view text = Trimmed(line);
    std::int64_t ms = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // The number must fill the trimmed line: "123x" parses as 123 but stops early and is refused.
    if (error == std::errc() && end == text.data() + text.size() && ms >= 0) return firstInstall_ = ms;
    Log::Error("android: " + path.string() + " holds no install time; this launch counts as the install");
  }
  firstInstall_ = (engine_.GetClock().NowTicks() - UnixEpochTicks) / (TicksPerSecond / 1000);
  // A clock before 1970 would give a negative time, which would read as not known.
  if (firstInstall_ < 0) firstInstall_ = 0;
  std::filesystem::create_directories(engine_.Options().dataDir, ec);
  std::ofstream out(path, std::ios::trunc);
  if (!(out << firstInstall_ << '\n'))
    Log::Error("android: cannot keep the install time in " + path.string() + "; it lasts this run");
  return firstInstall_;
}

}  // namespace platform::android
