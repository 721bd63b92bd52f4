/*
 * Runs one download with libcurl on a detached thread. Start prepares curl and Loom on the calling
 * thread and returns the shared object; Run streams the body into the part file, closes it, lets
 * Settle rename or remove it and only then posts the result. The worker fills a local Result, and
 * result_ and done_ are written on the main loop, so polling there needs no lock.
 */
#include "publisher/http_download.h"

#include <cstdio>
#include <thread>

#include <curl/curl.h>

#include "publisher/curl_error_text.h"
#include "publisher/loom.h"

namespace publisher {

namespace {

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* user) {
  // fwrite counts whole items, so times size gives bytes; on a full disk the number falls short
  // and curl ends the transfer with a write error.
  return std::fwrite(data, size, count, static_cast<std::FILE*>(user)) * size;
}

}  // namespace

std::shared_ptr<HttpDownload> HttpDownload::Start(std::string url, std::filesystem::path target,
                                                  double timeoutSeconds) {
  static const bool curlReady = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)curlReady;  // before any thread: curl_global_init is not thread-safe
  Loom::Init();     // the transfer's end arrives through it
  auto download = std::make_shared<HttpDownload>();
  // The thread holds its own shared_ptr, so the caller may drop the returned one while the
  // transfer runs.
  std::thread(Run, download, std::move(url), std::move(target), timeoutSeconds).detach();
  return download;
}

void HttpDownload::Run(std::shared_ptr<HttpDownload> self, std::string url, std::filesystem::path target,
                       double timeout) {
  Result result;
  const std::filesystem::path part = PartPath(target);
  std::FILE* file = std::fopen(part.c_str(), "wb");
  CURL* curl = file ? curl_easy_init() : nullptr;
  if (!file) {
    result.error = "cannot write " + part.string();
  } else if (!curl) {
    result.error = "the HTTP client could not be set up";
  } else {
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (timeout > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer as an error.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    // curl reports CURLE_OK for a 404 too, with the error page already in the part file, so the
    // status is checked before ok is set.
    if (code != CURLE_OK)
      result.error = CurlErrorText(code, error);
    else if (result.status >= 400)
      result.error = "HTTP " + std::to_string(result.status);
    else
      result.ok = true;
  }
  // fclose writes out the last buffered bytes, so a full disk may show only here. It is called
  // before result.ok is tested, so the file is closed after a failed transfer as well, and before
  // Settle moves or removes it.
  if (file && std::fclose(file) != 0 && result.ok) {
    result.ok = false;
    result.error = "writing " + part.string() + " failed";
  }
  Settle(result, part, target);
  // The result is handed to the main loop; nothing else of the object is touched here.
  Loom::ExecuteOnMainThread([self = std::move(self), result = std::move(result)]() mutable {
    self->result_ = std::move(result);
    self->done_ = true;
  });
}

}  // namespace publisher
