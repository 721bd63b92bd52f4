/*
 * Keeps a folder of videos in step with a feed. A caller splits the feed's items first, then scans
 * the folder, which shrinks `wanted`, and last fetches what remains there.
 */
#include "publisher/video_folder.h"

#include <algorithm>

#include "platform/log.h"
#include "publisher/down_load.h"
#include "publisher/utils.h"

namespace publisher {

namespace fs = std::filesystem;
using platform::Log;

fs::path VideoFolder::FileOf(const fs::path& dir, std::string_view md5) {
  return dir / (std::string(md5) + std::string(Extension));
}

void VideoFolder::Scan(const fs::path& dir, const std::function<bool(const std::string&)>& listed,
                       KeyedTexts& videoPath, std::vector<std::string>& wanted) {
  std::error_code error;
  std::vector<fs::path> files;
  // Paths are collected before any file is deleted, so the folder does not change while it is
  // being iterated.
  for (const auto& entry : fs::directory_iterator(dir, error))
    if (entry.path().extension() == Extension && entry.is_regular_file(error)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the folder's own order differs between machines
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    const std::string md5 = name.substr(0, name.find('.'));
    if (!listed(md5)) {
      fs::remove(file, error);
      videoPath.Remove(md5);
      continue;
    }
    // A listed file that fails this check leaves its MD5 in `wanted`, so Fetch queues the video
    // again.
    if (Utils::FileExists(file, md5)) {
      if (!videoPath.Contains(md5)) videoPath.Set(md5, file.string());
      std::erase(wanted, md5);
    }
  }
}

void VideoFolder::Fetch(const fs::path& dir, const std::vector<std::string>& wanted, const KeyedTexts& urls,
                        std::function<void(const std::string& md5, const std::string& file)> done) {
  for (const std::string& md5 : wanted) {
    DownLoad::DownloadTask task;
    task.FilePath = FileOf(dir, md5);
    task.Url = urls.Get(md5);
    task.Md5 = md5;
    // Captured by copy, because the loop variable and the parameter may be gone when the download
    // completes.
    task.OnDownloadComplete = [md5, done](const DownLoad::DownloadTask& t) { done(md5, t.FilePath.string()); };
    task.OnDownloadFailed = [](const DownLoad::DownloadTask& t) { Log::Warning(t.FilePath.string() + "下载失败"); };
    DownLoad::Instance().AddDownLoadTask(std::move(task));
  }
}

bool VideoFolder::SplitVideoUrl(std::string_view item, std::string& url, std::string& md5) {
  const std::size_t amp = item.find('&');
  // Without an "&" the whole item becomes the address and the MD5 stays empty, which is refused
  // below. Both outputs are written even when the result is false, so a caller must not use them
  // then.
  url = std::string(item.substr(0, amp));
  md5 = amp == std::string_view::npos ? std::string() : std::string(item.substr(amp + 1));
  if (Utils::IsMd5Name(md5)) return true;
  Log::Error("video feed: \"" + std::string(item) + "\" names no MD5; the video is left out");
  return false;
}

}  // namespace publisher
