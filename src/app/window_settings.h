#pragma once
// The window's own settings, kept beside the save in the data folder ("window.json") so a
// relaunch opens the window at the size the player left it. Read once at launch and written
// once at quit: nothing is read or written while frames run.
#include <filesystem>
#include <optional>

namespace app {

struct WindowSize {
  int width;
  int height;
  bool operator==(const WindowSize&) const = default;
};

inline constexpr int MinWindowSide = 160;
inline constexpr int MaxWindowSide = 16384;

// The stored size, or nothing when none is stored yet; a damaged file or a size out of
// range logs one warning and reads as nothing (the default size).
std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& dataDir);
// Replaces the stored size at once (a temporary file renamed over the old one); false, with
// one warning, when the folder cannot be written.
bool SaveWindowSize(const std::filesystem::path& dataDir, WindowSize size);

}  // namespace app
