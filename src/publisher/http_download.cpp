/*
 * Names the part file and settles a finished transfer, whichever way it ended.
 */
#include "publisher/http_download.h"

namespace publisher {

std::filesystem::path HttpDownload::PartPath(const std::filesystem::path& target) {
  std::filesystem::path part = target;
  // += adds no separator, so a.mp4 becomes a.mp4.part in the same folder, and the rename stays
  // within it.
  part += ".part";
  return part;
}

void HttpDownload::Settle(Result& result, const std::filesystem::path& part, const std::filesystem::path& target) {
  std::error_code ignored;
  if (result.ok) {
    std::filesystem::rename(part, target, ignored);
    if (ignored) {
      result.ok = false;
      result.error = "cannot move the download onto " + target.string() + ": " + ignored.message();
    }
  }
  // A failed move has cleared ok above, so it lands here as well.
  if (!result.ok) std::filesystem::remove(part, ignored);
}

HttpDownload::Result HttpDownload::Take() { return std::move(result_); }

}  // namespace publisher
