/*
 * Looks for the font file by name in a few known subfolders of each system data folder, and builds
 * the one line to print when the search ends with nothing.
 */
#include "app/render/default_font.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace app::render {

namespace {

std::vector<std::filesystem::path> DataDirs() {
  std::vector<std::filesystem::path> out;
  const char* env = std::getenv("XDG_DATA_DIRS");
  // A variable that is set but empty counts as unset, so both cases use the default list.
  std::istringstream dirs(env && *env ? env : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty()) out.emplace_back(dir);
  return out;
}

}  // namespace

std::optional<std::filesystem::path> FindDefaultFont() {
  // Debian's place first, then the layouts other distributions use.
  static const char* const Subfolders[] = {"fonts/truetype/dejavu", "fonts/dejavu", "fonts/TTF", "fonts/truetype"};
  std::error_code ec;
  // Data folders outrank subfolders: the first folder is tried with all four before the second.
  // Passing `ec` makes a path that cannot be examined count as absent instead of throwing.
  for (const auto& dir : DataDirs())
    for (const char* sub : Subfolders)
      if (auto file = dir / sub / DefaultFontFile; std::filesystem::is_regular_file(file, ec)) return file;
  return std::nullopt;
}

std::string MissingFontMessage() {
  return std::string("the font ") + DefaultFontFile +
         " was not found under the system's fonts folders; install the package " + DefaultFontPackage +
         " (apt-get install " + DefaultFontPackage + ")";
}

}  // namespace app::render
