#pragma once
// One HTTP GET streamed into a file, on a thread of its own. The body goes to "<target>.part"
// and is renamed onto the target only when the whole transfer succeeded, so a target never
// holds part of a file; any failure removes the part file. The result comes back to the
// main loop through Loom; poll Done() there.
#include <filesystem>
#include <memory>
#include <string>

namespace publisher {

class HttpDownload {
 public:
  struct Result {
    bool ok = false;
    long status = 0;
    std::string error;
  };

  // `timeoutSeconds` <= 0: no time-out.
  static std::shared_ptr<HttpDownload> Start(std::string url, std::filesystem::path target, double timeoutSeconds);

  bool Done() const { return done_; }
  // Valid once Done().
  Result Take();
  static std::filesystem::path PartPath(const std::filesystem::path& target);

 private:
  static void Run(std::shared_ptr<HttpDownload> self, std::string url, std::filesystem::path target, double timeout);
  // The part file moved onto the target when `result` is ok, else (or when the move fails)
  // removed; `result` says which.
  static void Settle(Result& result, const std::filesystem::path& part, const std::filesystem::path& target);

  // Main loop only.
  Result result_;
  bool done_ = false;
};

}  // namespace publisher
