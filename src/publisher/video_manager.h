#pragma once
// The card feed of promotion videos, listed by the publisher's card SDK and cached in the
// data folder's "Videos" as MD5.mp4. Set up on first need; a refresh reads the SDK's feed
// (nothing happens when it is off, empty or unchanged), keeps the folder to the listed
// videos and downloads the missing ones. The SDK's own thread only asks for a refresh,
// which runs on the main loop through Loom.
#include <filesystem>
#include <string>

#include "publisher/keyed_texts.h"

namespace publisher {

// One entry of the card feed.
struct VideoData {
  std::string video_url;  // download address and MD5 joined by "&"
  std::string pkg_url;    // store link
  std::string text_title;
  std::string package_name;
};

class VideoManager {
 public:
  static constexpr const char* JavaClass = "org.vantorix.recommend.cloudv5.TessarCloudV5";
  static constexpr const char* Folder = "Videos";

  // Sets up when needed; whether the SDK's feed is on.
  static bool GetEnable();
  // The refresh (GetVideo in the feed's terms).
  static void GetVideo();
  // A cached file that no longer matches: forget the video and refresh.
  static void FileLost(const std::string& key);
  // The SDK listener's getTessarinfoState: a refresh on the main loop when it has data.
  static void getTessarinfoState(bool hasData);

  static int PlayerIntervalTimes();
  static std::filesystem::path Path();
  static const KeyedTexts& videoLinks();
  static const KeyedTexts& links();
  static const KeyedTexts& titles();
  static const KeyedTexts& packages();
  // Local file of each complete, verified video.
  static const KeyedTexts& VideoPath();

 private:
  static void Setup();
};

}  // namespace publisher
