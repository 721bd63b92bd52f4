// The web build's download: the browser's fetch, then the part file and the rename as natively.
#include <cstdio>
#include <fstream>

#include "platform/web/browser_fetch.h"
#include "publisher/http_download.h"

namespace publisher {

std::shared_ptr<HttpDownload> HttpDownload::Start(std::string url, std::filesystem::path target,
                                                  double timeoutSeconds) {
  auto download = std::make_shared<HttpDownload>();
  platform::web::FetchRequest request;
  request.url = std::move(url);
  request.timeoutSeconds = timeoutSeconds;
  // The callback shares ownership, so the download object lives until the answer arrives even if
  // the caller lets go of it.
  platform::web::Fetch(std::move(request), [download, target](platform::web::FetchAnswer answer) {
    Result result;
    result.status = answer.status;
    const std::filesystem::path part = PartPath(target);
    // A failed answer writes no part file here, so an error page is not saved as the download: a
    // 404 gives "HTTP 404".
    if (!answer.error.empty()) {
      result.error = answer.error;
    } else if (answer.status >= 400) {
      result.error = "HTTP " + std::to_string(answer.status);
    } else {
      std::ofstream out(part, std::ios::binary);
      out.write(answer.body.data(), static_cast<std::streamsize>(answer.body.size()));
      out.close();
      // Read after close, since the final flush can fail too; a file that never opened also gives
      // false.
      result.ok = static_cast<bool>(out);
      if (!result.ok) result.error = "writing " + part.string() + " failed";
    }
    Settle(result, part, target);
    // The result is stored before done_ is set, so code that waits for done_ finds it complete.
    download->result_ = std::move(result);
    download->done_ = true;
  });
  return download;
}

}  // namespace publisher
