#pragma once
// The native video slot's feed: one VideoCloudAttributeMessage over the native keys, built
// on first use, cached in the data folder's "Videos/Native".
#include <optional>
#include <string>

#include "publisher/video_cloud_attribute_message.h"

namespace publisher {

class NativeVideoManager {
 public:
  static constexpr const char* Folder = "Videos/Native";
  static constexpr const char* LabelKey = "VHYvCFG";
  static const VideoCloudAttributeMessage::Key& Keys();

  static VideoCloudAttributeMessage& Message();
  static void RefreshData();
  // Switch on, the slot's page is the feed's page, and at least one video is cached.
  static bool GetEnable(int page);
  // The next cached video in turn, with its file; nothing when none is cached.
  static std::optional<VideoCloudAttributeMessage::VideoInfo> GetVideoInfo();
  static int IntervalNumber();
  // Videos cached and listed; 0 before the feed is first read (nothing is read for it).
  static std::size_t CachedCount();
  static std::string Label();
};

}  // namespace publisher
