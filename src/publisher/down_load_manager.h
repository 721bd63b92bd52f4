#pragma once
// The second downloader, on the same persistent object as the queue: every task is its own
// transfer at once, without a time-out. A task already in flight is refused; an existing
// file is always fetched again; a task stays in the in-flight list when it fails. Targets
// follow the queue's cache rule (DownLoad::IsCacheTarget).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"

namespace publisher {

class HttpDownload;

class DownLoadManager final : public platform::Component {
 public:
  struct DownloadTask {
    std::filesystem::path filePath;
    std::string url;
    std::string md5;
    std::function<void(const DownloadTask&)> OnDownloadCompelete;
  };

  // On the DownLoad queue's object, created on first use.
  static DownLoadManager& Instance();

  // False when the task is in flight already or its target is refused.
  bool DownLoadFile(const std::shared_ptr<DownloadTask>& task);
  std::size_t InFlight() const { return inFlight_.size(); }

 protected:
  void Update() override;

 private:
  struct Transfer {
    std::shared_ptr<DownloadTask> task;
    std::shared_ptr<HttpDownload> download;  // null once it ended
  };
  std::vector<Transfer> inFlight_;
};

}  // namespace publisher
