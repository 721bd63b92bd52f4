/*
 * Sends the feedback form with libcurl on a detached thread. Start encodes the fields on the
 * calling thread; Post then blocks on the worker until the transfer ends, and Judge decides on the
 * body that Collect gathered. The outcome and the callback travel together through Loom, so done
 * is not called on the worker.
 */
#include "publisher/feedback_upload.h"

#include <thread>

#include <curl/curl.h>

#include "publisher/curl_error_text.h"
#include "publisher/loom.h"

namespace publisher {

namespace {

constexpr std::size_t MaxAnswerBytes = 64 * 1024;

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const std::size_t bytes = size * count;
  // Returning fewer bytes than offered makes curl abort with a write error, so an answer over
  // 65536 bytes ends as a failed upload.
  if (body->size() + bytes > MaxAnswerBytes) return 0;  // no honest answer is this long
  body->append(data, bytes);
  return bytes;
}

FeedbackOutcome Post(const std::string& url, const std::string& form) {
  std::string body;
  char error[CURL_ERROR_SIZE] = {};
  CURL* curl = curl_easy_init();
  if (!curl) return {false, "the HTTP client could not be set up", {}};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Without this, curl may use signals for time-outs, which can break a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(FeedbackUpload::TimeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // curl keeps only the pointer, so form must live until curl_easy_perform returns.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) return {false, CurlErrorText(code, error), {}};
  return FeedbackUpload::Judge(status, body);
}

}  // namespace

void FeedbackUpload::Start(std::string url, FormFields fields, std::function<void(const FeedbackOutcome&)> done) {
  static const bool curlReady = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)curlReady;  // set up before any thread: curl_global_init is not thread-safe
  std::thread([url = std::move(url), form = EncodeForm(fields), done = std::move(done)]() mutable {
    FeedbackOutcome outcome = Post(url, form);
    Loom::ExecuteOnMainThread([outcome = std::move(outcome), done = std::move(done)] { done(outcome); });
  }).detach();
}

}  // namespace publisher
