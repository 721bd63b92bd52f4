#pragma once
// A picture file's pixel size from its header, without decoding it (what "native size"
// means for a downloaded picture). PNG only: the promotion pictures are PNG files.
#include <filesystem>
#include <optional>

namespace platform {

struct PictureSize {
  int width = 0;
  int height = 0;
};

// Nothing when the file cannot be read or is no PNG.
std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file);

}  // namespace platform
