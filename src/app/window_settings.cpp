/*
 * Keeps the window size as a small JSON object in the data folder. Loading accepts two integers
 * within the allowed range and otherwise gives nothing; saving writes a temporary file and renames
 * it over the real one, so a failed write leaves the earlier size in place.
 */
#include "app/window_settings.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace app {

namespace {

constexpr const char* FileName = "window.json";

bool InRange(int side) { return side >= MinWindowSide && side <= MaxWindowSide; }

}  // namespace

std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / FileName;
  std::ifstream in(file);
  if (!in) return std::nullopt;
  // With exceptions off, broken text gives a discarded value, which fails is_object() below and
  // ends in the warning.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  const bool wellFormed = doc.is_object() && doc.contains("width") && doc.contains("height") &&
                          doc["width"].is_number_integer() && doc["height"].is_number_integer();
  if (wellFormed) {
    const WindowSize size{doc["width"].get<int>(), doc["height"].get<int>()};
    if (InRange(size.width) && InRange(size.height)) return size;
  }
  platform::Log::Warning(file.string() + ": not a window size; the window opens at its default size");
  return std::nullopt;
}

bool SaveWindowSize(const std::filesystem::path& dataDir, WindowSize size) {
  const std::filesystem::path file = dataDir / FileName;
  const std::filesystem::path temp = dataDir / (std::string(FileName) + ".tmp");
  {
    std::ofstream out(temp, std::ios::trunc);
    out << nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() << '\n';
    // Stream errors stick, so this one test also catches a failed open or write. The block then
    // closes the file before the rename.
    if (!out.flush()) {
      platform::Log::Warning(temp.string() + ": cannot be written; the window size is not kept");
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, file, error);
  if (error) {
    platform::Log::Warning(file.string() + ": cannot be replaced (" + error.message() +
                           "); the window size is not kept");
    return false;
  }
  return true;
}

}  // namespace app
