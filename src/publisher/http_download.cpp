#include "publisher/http_download.h"

namespace publisher {

std::filesystem::path HttpDownload::PartPath(const std::filesystem::path& target) {
  std::filesystem::path part = target;
  part += ".part";
  return part;
}

HttpDownload::Result HttpDownload::Take() { return std::move(result_); }

}  // namespace publisher
