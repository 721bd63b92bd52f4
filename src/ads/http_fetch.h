#pragma once
// One HTTP GET on a thread of its own, so the frame loop never waits for the network; the
// main loop polls Ready() and then takes the result. Dropping the last handle does not wait:
// the thread finishes (at the latest at its time-out) and frees what it holds.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace ads {

struct HttpResult {
  bool ok = false;  // a response with a status below 400 arrived
  long status = 0;  // 0 when no response arrived
  std::string body;
  std::string error;  // the request's error text when not ok
};

class HttpFetch {
 public:
  static constexpr std::size_t MaxBodyBytes = 1 << 20;

  // Starts the request at once. Only http and https addresses are fetched.
  static std::shared_ptr<HttpFetch> Start(std::string url, double timeoutSeconds);
  // Requests whose thread still runs, in the whole process.
  static int InFlight() { return inFlight_.load(); }

  bool Ready() const;
  // Valid once Ready().
  HttpResult Take();

  // A finished request's result: the transport's error (or a body past MaxBodyBytes, or one
  // stopped there: tooLong), else an HTTP error status, else the body.
  static HttpResult Outcome(long status, std::string body, std::string transportError, bool tooLong);

 private:
  static void Run(std::shared_ptr<HttpFetch> self, std::string url, double timeoutSeconds);
  void Publish(HttpResult result);

  mutable std::mutex mutex_;
  bool ready_ = false;
  HttpResult result_;
  static inline std::atomic<int> inFlight_{0};
};

}  // namespace ads
