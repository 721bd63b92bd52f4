#pragma once
// The native feed of promotion videos, listed by cloud attributes and cached in one folder
// as MD5.mp4. A refresh (only while the feed's switch is on) lists every video whose app is
// not installed yet, keeps the folder to those and downloads the missing ones; a download
// that completes counts only while its video is still listed.
#include <filesystem>
#include <memory>
#include <string>

#include "publisher/keyed_texts.h"

namespace publisher {

class VideoCloudAttributeMessage {
 public:
  // The cloud attribute names of one feed.
  struct Key {
    std::string KeyForSwitch, KeyForPackage, KeyForJumpLink, KeyForChanel, KeyForVideoUrl, KeyForTitle, KeyForImage,
        KeyForIntervalTimes, KeyForPage;
  };
  struct VideoInfo {
    std::string Titles, Package, JumpLink, VideoPath;
  };

  // Reads the interval and the page, then refreshes; `directory` is created when missing.
  VideoCloudAttributeMessage(Key keys, std::filesystem::path directory);
  VideoCloudAttributeMessage(const VideoCloudAttributeMessage&) = delete;
  VideoCloudAttributeMessage& operator=(const VideoCloudAttributeMessage&) = delete;

  void Refresh();
  void FileLost(const std::string& key);
  bool SwitchOn() const;

  // The store link for a package: the template's "details?id=" gains the package, its
  // "&referrer=utm_source%3D" the channel.
  static std::string LinkFor(std::string_view linkTemplate, std::string_view package, std::string_view chanel);

  // MD5 -> what the video promotes, for every listed video.
  std::vector<std::pair<std::string, VideoInfo>> Infos;
  const VideoInfo* FindInfo(std::string_view md5) const;
  KeyedTexts VideoPath;  // MD5 -> cached file
  int IntervalTimes = 0;
  int ShouldShowPageId = -1;

 private:
  void SetInfo(const std::string& md5, VideoInfo info);
  void RemoveInfo(const std::string& md5);

  Key keys_;
  KeyedTexts _videosUrl;  // MD5 -> address still to fetch
  std::string _linkWithoutPackage;
  std::string _chanel;
  std::filesystem::path _directory;
  // Downloads finish after the message may be gone: they hold this only weakly.
  std::shared_ptr<VideoCloudAttributeMessage*> self_ = std::make_shared<VideoCloudAttributeMessage*>(this);
};

}  // namespace publisher
