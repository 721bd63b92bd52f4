// The web build's GET: the browser's fetch, answered on the main thread.
#include "ads/http_fetch.h"
#include "platform/web/browser_fetch.h"

namespace ads {

std::shared_ptr<HttpFetch> HttpFetch::Start(std::string url, double timeoutSeconds) {
  auto fetch = std::make_shared<HttpFetch>();
  ++inFlight_;
  platform::web::FetchRequest request;
  request.url = std::move(url);
  request.timeoutSeconds = timeoutSeconds;
  platform::web::Fetch(std::move(request), [fetch](platform::web::FetchAnswer answer) {
    HttpResult result;
    result.status = answer.status;
    if (!answer.error.empty()) {
      result.error = answer.error;
    } else if (answer.body.size() > MaxBodyBytes) {
      result.error = "the response is longer than " + std::to_string(MaxBodyBytes) + " bytes";
    } else if (answer.status >= 400) {
      result.error = "HTTP " + std::to_string(answer.status);
    } else {
      result.ok = true;
      result.body = std::move(answer.body);
    }
    {
      std::lock_guard lock(fetch->mutex_);
      fetch->result_ = std::move(result);
      fetch->ready_ = true;
    }
    --inFlight_;
  });
  return fetch;
}

bool HttpFetch::Ready() const {
  std::lock_guard lock(mutex_);
  return ready_;
}

HttpResult HttpFetch::Take() {
  std::lock_guard lock(mutex_);
  return std::move(result_);
}

}  // namespace ads
