/*
 * Answers card feed queries from one JSON file in the data folder, read on first need by Load and
 * kept in fields. init and the listener setter may come in either order: each ends in MaybeReport,
 * which starts the reporting thread once both have happened and the feed has entries.
 */
#include "platform/tessar_cloud.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/package_manager.h"

namespace platform {

TessarCloud::TessarCloud(Engine& engine) : engine_(engine) {}

TessarCloud::~TessarCloud() {
  // Destroying a thread that is still joinable would end the process, so this waits for the
  // listener to return.
  if (reporter_.joinable()) reporter_.join();
}

void TessarCloud::Load() {
  // The flag is set before the read, so a missing or malformed file is not tried again and the
  // fields keep their zero and empty defaults.
  if (std::exchange(loaded_, true)) return;
  const auto path = engine_.Options().dataDir / FeedFile;
  std::ifstream in(path);
  if (!in) return;
  // With exceptions off, broken text yields a discarded value, which the object check below
  // catches.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    Log::Error("TessarCloudV5: " + path.string() + " is not a JSON object; the card feed is off");
    return;
  }
  enable_ = doc.value("enable", 0);
  intervalTimes_ = doc.value("playerIntervalTimes", 0);
  label_ = doc.value("label", "");
  // A missing, empty or non-array "info" leaves info_ empty, which MaybeReport takes as no data.
  if (auto it = doc.find("info"); it != doc.end() && it->is_array() && !it->empty()) info_ = it->dump();
}

void TessarCloud::init() {
  Log::Info("TessarCloudV5: init");
  Load();
  inited_ = true;
  MaybeReport();
}

void TessarCloud::setTessarCloudInterListener(Listener listener) {
  Log::Info("TessarCloudV5: setTessarCloudInterListener");
  listener_ = std::move(listener);
  MaybeReport();
}

void TessarCloud::MaybeReport() {
  // The thread stays joinable until the destructor joins it, so it also marks that the report was
  // already made.
  if (!inited_ || !listener_ || info_.empty() || reporter_.joinable()) return;
  // The thread owns a copy of the listener, so setting another one meanwhile does not disturb the
  // call.
  reporter_ = std::thread([listener = listener_] { listener(true); });
}

int TessarCloud::getPlayerIntervalTimes() {
  Load();
  return intervalTimes_;
}

int TessarCloud::getTessarEnable() {
  Load();
  return enable_;
}

std::string TessarCloud::getTessarInfo(std::string_view packageName, std::string_view version) {
  Log::Info("TessarCloudV5: getTessarInfo " + std::string(packageName) + " " + std::string(version));
  Load();
  return info_;
}

std::string TessarCloud::GetTessarLabel() {
  Load();
  return label_;
}

std::string TessarCloud::GetInstalledPackage() { return engine_.Service<android::PackageManager>().InstalledPackages(); }

}  // namespace platform
