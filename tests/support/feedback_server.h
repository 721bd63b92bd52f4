#pragma once
// A feedback service on 127.0.0.1 for the tests: it records every form posted to /feedback
// and answers with the status and body the test chose.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// The parameter block arrives Base64 escaped once more for the URL: this undoes the escape.
inline std::string PercentDecoded(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

class FeedbackServer {
 public:
  struct Posted {
    std::string contentType;
    std::multimap<std::string, std::string> fields;
  };

  FeedbackServer() {
    server_.Post("/feedback", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard guard(mutex_);
      Posted posted{req.get_header_value("Content-Type"), {}};
      for (const auto& [name, value] : req.params) posted.fields.emplace(name, value);
      posts_.push_back(std::move(posted));
      if (failNext_ > 0) {
        --failNext_;
        res.status = failStatus_;
        res.set_content("busy", "text/plain");
        return;
      }
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop has begun is lost and the join would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FeedbackServer() {
    server_.stop();
    thread_.join();
  }

  void Answer(int status, std::string body) {
    std::lock_guard guard(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  // The next `count` posts are answered with `status` and no JSON; later ones as before.
  void FailNext(int count, int status) {
    std::lock_guard guard(mutex_);
    failNext_ = count;
    failStatus_ = status;
  }
  std::vector<Posted> Posts() const {
    std::lock_guard guard(mutex_);
    return posts_;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/feedback"; }

 private:
  httplib::Server server_;
  mutable std::mutex mutex_;
  std::vector<Posted> posts_;
  int status_ = 200;
  std::string body_ = R"({"log_id": "1", "error_code": "0", "error_msg": ""})";
  int failNext_ = 0;
  int failStatus_ = 503;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
