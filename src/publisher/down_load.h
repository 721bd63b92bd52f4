#pragma once
// The promotion files' download queue: one task at a time, on the persistent object
// "DownLoadManager". A target whose file already has the expected MD5 is done without any
// callback; any other file there is replaced. Without network access the queue stops and
// the waiting tasks resume with the next AddDownLoadTask. Callbacks run on the main loop.
//
// Every target lives in the download cache folder and is named by an MD5 (32 lowercase
// hexadecimal digits), or in one of the video feeds' folders named by an MD5 + ".mp4"; a
// task naming anything else is refused with an error, so no feed text can make the game
// write outside the cache.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/component.h"

namespace publisher {

class HttpDownload;

class DownLoad final : public platform::Component {
 public:
  static constexpr const char* ObjectName = "DownLoadManager";
  static constexpr const char* CacheFolder = "download";
  static constexpr const char* VideoFolder = "Videos";
  static constexpr const char* NativeVideoFolder = "Videos/Native";
  static constexpr double TimeoutSeconds = 600;

  struct DownloadTask {
    std::filesystem::path FilePath;
    std::string Url;
    std::string Md5;  // lowercase hexadecimal; empty matches no file
    std::function<void(const DownloadTask&)> OnDownloadComplete;
    std::function<void(const DownloadTask&)> OnDownloadFailed;
  };

  // Created on first use.
  static DownLoad& Instance();
  // The cache folder in the data folder (created on demand).
  static std::filesystem::path CacheDir();
  // The target in the cache for a file of that MD5.
  static std::filesystem::path CachePath(const std::string& md5);
  // Whether `path` names a file directly in the cache by an MD5 (or MD5.mp4 in a video folder).
  static bool IsCacheTarget(const std::filesystem::path& path);

  // Appends the task and starts the worker when it is not running. False (with an error
  // logged, no callback) for a target outside the cache or not named by an MD5.
  bool AddDownLoadTask(DownloadTask task);

  bool IsDownloading() const { return _isDownloding; }
  std::size_t Waiting() const { return _tasks.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine Work();

  std::deque<DownloadTask> _tasks;
  bool _isDownloding = false;
};

}  // namespace publisher
