/*
 * Downloads files into the cache folders one at a time, from a queue served by a single routine.
 * AddDownLoadTask checks the target, queues the task and starts Work if it is idle; Work skips
 * files already cached, fetches the others and reports through the task's callbacks.
 */
#include "publisher/down_load.h"

#include "core/static_instance.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/network.h"
#include "platform/node.h"
#include "publisher/http_download.h"
#include "publisher/utils.h"

namespace publisher {

using Registered = core::StaticInstance<DownLoad>;
using platform::Log;

DownLoad& DownLoad::Instance() {
  if (DownLoad* queue = Registered::Get()) return *queue;
  return *platform::Node::Create(ObjectName)->AddComponent<DownLoad>();
}

void DownLoad::Awake() { Registered::Claim(*this); }

// Clears the slot only when this object holds it, so destroying another instance leaves the
// registered one in place.
void DownLoad::OnDestroy() {
  if (Registered::Get() == this) Registered::Set(nullptr);
}

std::filesystem::path DownLoad::CacheDir() {
  std::filesystem::path dir = platform::Engine::Current().Options().dataDir / CacheFolder;
  // With an error code the call does not throw on failure; the path is returned either way.
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

std::filesystem::path DownLoad::CachePath(const std::string& md5) { return CacheDir() / md5; }

bool DownLoad::IsCacheTarget(const std::filesystem::path& path) {
  // Resolves ".." parts in the text before the folder is compared, so a path that climbs out of
  // the cache is judged by where it ends.
  const std::filesystem::path normal = path.lexically_normal();
  const std::string name = normal.filename().string();
  const std::filesystem::path dataDir = platform::Engine::Current().Options().dataDir;
  const std::filesystem::path folder = normal.parent_path();
  if (folder == CacheDir().lexically_normal()) return Utils::IsMd5Name(name);
  // The video feeds' folders hold "MD5.mp4".
  const bool videoFolder = folder == (dataDir / VideoFolder).lexically_normal() ||
                           folder == (dataDir / NativeVideoFolder).lexically_normal();
  // 32 characters of MD5 and the 4 of ".mp4" make 36.
  return videoFolder && name.size() == 36 && name.ends_with(".mp4") && Utils::IsMd5Name(name.substr(0, 32));
}

bool DownLoad::AddDownLoadTask(DownloadTask task) {
  if (!IsCacheTarget(task.FilePath)) {
    Log::Error("DownLoad: refused " + task.Url + ": the target " + task.FilePath.string() +
               " is not a file of the download cache named by its MD5");
    return false;
  }
  _tasks.push_back(std::move(task));
  // A running Work finds the new task in the queue; a second routine would take from the same
  // queue alongside it.
  if (!_isDownloding) StartRoutine(Work(), "DownLoad");
  return true;
}

platform::Routine DownLoad::Work() {
  _isDownloding = true;
  while (!_tasks.empty()) {
    // Moved out before the first wait, because more tasks can be queued while the transfer runs.
    DownloadTask task = std::move(_tasks.front());
    _tasks.pop_front();
    std::error_code error;
    const bool present = std::filesystem::exists(task.FilePath, error);
    if (present && Utils::FileExists(task.FilePath, task.Md5)) {
      // Already cached: nothing to tell anyone.
    } else {
      if (present) std::filesystem::remove(task.FilePath, error);
      auto transfer = HttpDownload::Start(task.Url, task.FilePath, TimeoutSeconds);
      while (!transfer->Done()) co_await platform::WaitFrame{};
      const HttpDownload::Result result = transfer->Take();
      if (result.ok) {
        // The flag is still set here, so a task added by the callback is only queued, not started
        // in a second routine.
        if (task.OnDownloadComplete) task.OnDownloadComplete(task);
      } else {
        Log::Warning("DownLoad: " + task.Url + " failed: " + result.error);
        if (task.OnDownloadFailed) task.OnDownloadFailed(task);
      }
    }
    // Offline, the rest waits for the next AddDownLoadTask.
    if (!platform::android::Network::reachable) break;
  }
  // Reached both when the queue is empty and when the loop stops offline, so the next added task
  // can start Work again.
  _isDownloding = false;
}

}  // namespace publisher
