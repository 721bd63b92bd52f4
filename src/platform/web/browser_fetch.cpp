/*
 * Sends one asynchronous HTTP request and passes its outcome to a callback. Fetch moves the
 * request and callback into a heap object whose address travels through emscripten as userData;
 * Finish, registered for success and error alike, takes ownership back, builds the answer and
 * calls `done`. An address of another scheme is refused at once, with `done` running before Fetch
 * returns.
 */
#include "platform/web/browser_fetch.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace platform::web {

namespace {

// Keeps the body alive while the request runs, since the fetch only points at it. `headers` is a
// list of name and value ended by null.
struct Pending {
  FetchRequest request;
  std::function<void(FetchAnswer)> done;
  const char* headers[3] = {"Content-Type", nullptr, nullptr};
};

void Finish(emscripten_fetch_t* fetch) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
  FetchAnswer answer;
  answer.status = fetch->status;
  // A 404 also arrives through onerror, but with its status set, so it counts as an answer with a
  // body and no error.
  if (fetch->status == 0) {
    answer.error = fetch->statusText[0] ? fetch->statusText : "no answer (network error, refused or timed out)";
  } else {
    answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  // Closing frees the fetch's data, so the answer must hold its own copies by now.
  emscripten_fetch_close(fetch);
  pending->done(std::move(answer));
}

}  // namespace

void Fetch(FetchRequest request, std::function<void(FetchAnswer)> done) {
  if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
    done(FetchAnswer{0, "", "only http and https addresses are fetched"});
    return;
  }
  auto pending = std::make_unique<Pending>();
  pending->request = std::move(request);
  pending->done = std::move(done);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, pending->request.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = Finish;
  attr.onerror = Finish;
  if (pending->request.timeoutSeconds > 0)
    attr.timeoutMSecs = static_cast<unsigned long>(pending->request.timeoutSeconds * 1000);
  if (!pending->request.body.empty()) {
    attr.requestData = pending->request.body.data();
    attr.requestDataSize = pending->request.body.size();
  }
  if (!pending->request.contentType.empty()) {
    pending->headers[1] = pending->request.contentType.c_str();
    attr.requestHeaders = pending->headers;
  }
  attr.userData = pending.get();
  // A separate copy, because after the release `pending` belongs to Finish, which deletes it.
  const std::string url = pending->request.url;
  pending.release();  // Finish takes it back
  emscripten_fetch(&attr, url.c_str());
}

}  // namespace platform::web
