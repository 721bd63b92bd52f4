// What both builds' GETs share: how a finished request becomes its result, and how the
// main loop picks it up.
#include <mutex>

#include "ads/http_fetch.h"

namespace ads {

HttpResult HttpFetch::Outcome(long status, std::string body, std::string transportError, bool tooLong) {
  HttpResult result;
  result.status = status;
  if (tooLong || (transportError.empty() && body.size() > MaxBodyBytes)) {
    result.error = "the response is longer than " + std::to_string(MaxBodyBytes) + " bytes";
  } else if (!transportError.empty()) {
    result.error = std::move(transportError);
  } else if (status >= 400) {
    result.error = "HTTP " + std::to_string(status);
  } else {
    result.ok = true;
    result.body = std::move(body);
  }
  return result;
}

void HttpFetch::Publish(HttpResult result) {
  std::lock_guard lock(mutex_);
  result_ = std::move(result);
  ready_ = true;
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
