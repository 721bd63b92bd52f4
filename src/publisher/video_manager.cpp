/*
 * Holds the card feed in one process-wide record and refreshes it from the SDK's JSON text. The
 * entry points that need the SDK go through Setup, which does its work once until a reset clears
 * the record. GetVideo rebuilds the maps, all keyed by MD5, then lets VideoFolder clean the folder
 * and queue downloads, whose callbacks fill VideoPath later.
 */
#include "publisher/video_manager.h"

#include <algorithm>
#include <vector>

#include "core/game_session.h"
#include "platform/build_settings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tessar_cloud.h"
#include "publisher/loom.h"
#include "publisher/utils.h"
#include "publisher/video_folder.h"

namespace publisher {

namespace {

struct CardFeed {
  bool _isInit = false;
  int PlayerIntervalTimes = 0;
  std::filesystem::path _path;
  KeyedTexts videoLinks, links, titles, packages, VideoPath;
  std::string lastInfo;
};

// Created on first use. A reset assigns a new value to this same object, so references to it stay
// valid but find it empty.
CardFeed& Feed() {
  static CardFeed feed;
  return feed;
}

// Which set-up a download belongs to: one that finishes after a reset is dropped.
int generation = 0;

platform::TessarCloud& Sdk() { return platform::Engine::Current().Service<platform::TessarCloud>(); }

// A missing field or one that is not a string reads as empty; an entry without a usable video_url
// is then skipped by GetVideo.
std::string Field(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void VideoManager::Setup() {
  CardFeed& feed = Feed();
  if (feed._isInit) return;
  // The SDK's thread will need the dispatcher, which only the main loop may create.
  Loom::Init();
  platform::TessarCloud& sdk = Sdk();
  sdk.init();
  sdk.setTessarCloudInterListener(&VideoManager::getTessarinfoState);
  feed.PlayerIntervalTimes = sdk.getPlayerIntervalTimes();
  feed._path = platform::Engine::Current().Options().dataDir / Folder;
  std::error_code error;
  std::filesystem::create_directories(feed._path, error);
  feed._isInit = true;
  // A relaunch in the same process starts from nothing, as the phone would.
  core::GameSession::AtReset([] {
    // The fresh record has _isInit false, so the next call that needs the SDK runs the whole
    // set-up again.
    Feed() = CardFeed{};
    ++generation;
  });
}

bool VideoManager::GetEnable() {
  Setup();
  return Sdk().getTessarEnable() == 1;
}

void VideoManager::getTessarinfoState(bool hasData) {
  if (!hasData) return;
  // The feed has no lock, so the SDK's thread must not touch it; the work is handed over instead.
  Loom::ExecuteOnMainThread(&VideoManager::GetVideo);
}

void VideoManager::GetVideo() {
  if (!GetEnable()) return;
  CardFeed& feed = Feed();
  const platform::BuildSettings& settings = platform::Engine::Current().Service<platform::BuildSettings>();
  std::string info = Sdk().getTessarInfo(settings.Text("packageName"), settings.Text("versionName"));
  // Comparing the raw text avoids parsing, scanning and queueing again for a feed that has not
  // changed.
  if (info.empty() || info == feed.lastInfo) return;
  feed.lastInfo = info;
  feed.videoLinks.Clear();
  feed.links.Clear();
  feed.titles.Clear();
  feed.packages.Clear();
  std::vector<std::string> wanted;
  if (auto entries = Utils::FromJson(info)) {
    for (const nlohmann::json& entry : *entries) {
      if (!entry.is_object()) continue;
      VideoData data{Field(entry, "video_url"), Field(entry, "pkg_url"), Field(entry, "text_title"),
                     Field(entry, "package_name")};
      std::string url, md5;
      if (!VideoFolder::SplitVideoUrl(data.video_url, url, md5)) continue;
      feed.videoLinks.Set(md5, url);
      feed.links.Set(md5, data.pkg_url);
      feed.titles.Set(md5, data.text_title);
      feed.packages.Set(md5, data.package_name);
      // A video listed twice must enter once, or Fetch would queue its download twice.
      if (std::find(wanted.begin(), wanted.end(), md5) == wanted.end()) wanted.push_back(md5);
    }
  }
  // VideoPath is not cleared with the other maps: Scan drops the path of each file it deletes and
  // leaves the others in place.
  VideoFolder::Scan(
      feed._path, [&feed](const std::string& md5) { return feed.videoLinks.Contains(md5); }, feed.VideoPath, wanted);
  // The lambda copies the generation at queueing time: a download queued at 0 that completes after
  // one reset compares 0 with 1 and is dropped.
  VideoFolder::Fetch(feed._path, wanted, feed.videoLinks,
                     [from = generation](const std::string& md5, const std::string& file) {
                       if (from == generation && !Feed().VideoPath.Contains(md5)) Feed().VideoPath.Set(md5, file);
                     });
}

void VideoManager::FileLost(const std::string& key) {
  CardFeed& feed = Feed();
  feed.videoLinks.Remove(key);
  feed.links.Remove(key);
  feed.titles.Remove(key);
  feed.packages.Remove(key);
  GetVideo();
}

int VideoManager::PlayerIntervalTimes() {
  // Until set-up has asked the SDK, the interval is only the default 0.
  Setup();
  return Feed().PlayerIntervalTimes;
}
std::filesystem::path VideoManager::Path() {
  Setup();
  return Feed()._path;
}
// These accessors do not set up, so the maps are empty until a refresh has filled them. The
// references are to the live maps, whose contents change with a refresh or a reset.
const KeyedTexts& VideoManager::videoLinks() { return Feed().videoLinks; }
const KeyedTexts& VideoManager::links() { return Feed().links; }
const KeyedTexts& VideoManager::titles() { return Feed().titles; }
const KeyedTexts& VideoManager::packages() { return Feed().packages; }
const KeyedTexts& VideoManager::VideoPath() { return Feed().VideoPath; }

}  // namespace publisher
