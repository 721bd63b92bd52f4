#pragma once
// Files served over HTTP from 127.0.0.1 for the tests: each path answers the body the test
// gave it (any other path 404) and counts its requests.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class FileServer {
 public:
  FileServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard guard(mutex_);
      ++requests_[req.path];
      auto it = files_.find(req.path);
      if (it == files_.end()) {
        res.status = 404;
        res.set_content("not here", "text/plain");
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop has begun is lost and the join would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FileServer() {
    server_.stop();
    thread_.join();
  }

  void Serve(const std::string& path, std::string body) {
    std::lock_guard guard(mutex_);
    files_[path] = std::move(body);
  }
  int Requests(const std::string& path) const {
    std::lock_guard guard(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> requests_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
