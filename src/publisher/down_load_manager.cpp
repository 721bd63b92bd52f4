/*
 * Starts a transfer at once for an accepted task and learns of its end by polling in Update.
 * DownLoadFile checks the task and its target and adds an entry to inFlight_; Update walks that
 * list, drops an entry that succeeded and then runs its callback.
 */
#include "publisher/down_load_manager.h"

#include "platform/log.h"
#include "platform/node.h"
#include "publisher/down_load.h"
#include "publisher/http_download.h"
#include "publisher/utils.h"

namespace publisher {

DownLoadManager& DownLoadManager::Instance() {
  platform::Node& node = DownLoad::Instance().GetNode();
  if (auto* manager = node.GetComponent<DownLoadManager>()) return *manager;
  return *node.AddComponent<DownLoadManager>();
}

bool DownLoadManager::DownLoadFile(const std::shared_ptr<DownloadTask>& task) {
  if (!task) return false;
  for (const Transfer& t : inFlight_)
    if (t.task == task) return false;
  if (!DownLoad::IsCacheTarget(task->filePath)) {
    platform::Log::Error("DownLoadManager: refused " + task->url + ": the target " + task->filePath.string() +
                         " is not a file of the download cache named by its MD5");
    return false;
  }
  std::error_code ignored;
  // A file with the expected MD5 stays until the new download is renamed over it; one with another
  // MD5 goes now, so it is absent even if the transfer fails.
  if (std::filesystem::exists(task->filePath, ignored) && Utils::CalculateMD5Hash(task->filePath) != task->md5)
    std::filesystem::remove(task->filePath, ignored);
  inFlight_.push_back({task, HttpDownload::Start(task->url, task->filePath, 0)});
  return true;
}

void DownLoadManager::Update() {
  for (std::size_t i = 0; i < inFlight_.size();) {
    Transfer& t = inFlight_[i];
    if (!t.download || !t.download->Done()) {
      ++i;
      continue;
    }
    const HttpDownload::Result result = t.download->Take();
    t.download = nullptr;
    if (!result.ok) {
      platform::Log::Warning("DownLoadManager: " + t.task->url + " failed: " + result.error);
      ++i;
      continue;
    }
    // The erase ends the entry t refers to, and the callback may add a transfer and move the
    // vector's storage, so the task needs a pointer of its own. i stays, as the next entry has
    // slid into its place.
    std::shared_ptr<DownloadTask> task = t.task;
    inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
    if (task->OnDownloadCompelete) task->OnDownloadCompelete(*task);
  }
}

}  // namespace publisher
