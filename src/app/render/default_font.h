#pragma once
// The shipped font: DejaVu Sans Bold from the Debian package fonts-dejavu-core, found at
// run time under the system's data folders ($XDG_DATA_DIRS, else /usr/local/share and
// /usr/share).
#include <filesystem>
#include <optional>
#include <string>

namespace app::render {

inline constexpr const char* DefaultFontFile = "DejaVuSans-Bold.ttf";
inline constexpr const char* DefaultFontPackage = "fonts-dejavu-core";

std::optional<std::filesystem::path> FindDefaultFont();
// The one line to print when it is missing.
std::string MissingFontMessage();

}  // namespace app::render
