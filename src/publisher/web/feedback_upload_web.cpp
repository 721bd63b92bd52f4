// The web build's feedback POST: the browser's fetch, judged as natively.
#include "platform/web/browser_fetch.h"
#include "publisher/feedback_upload.h"

namespace publisher {

void FeedbackUpload::Start(std::string url, FormFields fields, std::function<void(const FeedbackOutcome&)> done) {
  platform::web::FetchRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.body = EncodeForm(fields);
  request.contentType = "application/x-www-form-urlencoded";
  request.timeoutSeconds = TimeoutSeconds;
  // The callback owns `done`, because the browser answers after Start has returned.
  platform::web::Fetch(std::move(request), [done = std::move(done)](platform::web::FetchAnswer answer) {
    // A request that failed outright skips Judge and passes on its error text; an HTTP error
    // status has an answer, so Judge decides on it.
    if (!answer.error.empty()) {
      done(FeedbackOutcome{false, answer.error, {}});
      return;
    }
    done(Judge(answer.status, answer.body));
  });
}

}  // namespace publisher
