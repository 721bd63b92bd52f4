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
    fetch->Publish(Outcome(answer.status, std::move(answer.body), std::move(answer.error), false));
    --inFlight_;
  });
  return fetch;
}

}  // namespace ads
