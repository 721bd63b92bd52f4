/*
 * Fetches one address per detached thread with libcurl and hands the answer to the main loop
 * through a shared HttpFetch. Start counts the request and launches Run, which gathers the body
 * through Collect, lets Outcome judge it and publishes the result under the object's mutex. The
 * thread holds its own handle, so the object outlives a caller that drops its handle early.
 */
#include "ads/http_fetch.h"

#include <thread>

#include <curl/curl.h>

#include "publisher/curl_error_text.h"

namespace ads {

namespace {

struct Body {
  std::string text;
  bool tooLong = false;
};

// libcurl calls this for each chunk, and any return other than the chunk's size ends the transfer
// as a write error. The tooLong flag lets Outcome report the length instead of that error. With
// 1,048,000 bytes held, a chunk of 1,000 would pass the 1,048,576 limit and is refused whole.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const std::size_t bytes = size * count;
  if (body->text.size() + bytes > HttpFetch::MaxBodyBytes) {
    body->tooLong = true;
    return 0;  // aborts the transfer
  }
  body->text.append(data, bytes);
  return bytes;
}

void InitCurlOnce() {
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

}  // namespace

std::shared_ptr<HttpFetch> HttpFetch::Start(std::string url, double timeoutSeconds) {
  InitCurlOnce();  // before any thread: curl_global_init is not thread-safe
  auto fetch = std::make_shared<HttpFetch>();
  // Counted before the thread exists, so InFlight() includes the request by the time Start
  // returns.
  ++inFlight_;
  std::thread(Run, fetch, std::move(url), timeoutSeconds).detach();
  return fetch;
}

void HttpFetch::Run(std::shared_ptr<HttpFetch> self, std::string url, double timeoutSeconds) {
  HttpResult result;
  Body body;
  char error[CURL_ERROR_SIZE] = {};
  if (CURL* curl = curl_easy_init()) {
    // Fractions of a millisecond are cut off, and libcurl reads 0 as no time limit.
    const long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for time-outs, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    std::string transportError = code == CURLE_OK ? std::string() : publisher::CurlErrorText(code, error);
    result = Outcome(status, std::move(body.text), std::move(transportError), body.tooLong);
    curl_easy_cleanup(curl);
  } else {
    result.error = "the HTTP client could not be set up";
  }
  self->Publish(std::move(result));
  // The handle goes before the count drops, so a request no longer counted has no thread still
  // holding its HttpFetch.
  self.reset();
  --inFlight_;
}

}  // namespace ads
