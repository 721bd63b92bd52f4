/*
 * Turns parallel semicolon lists from the cloud attributes into the videos to promote: position i
 * in the addresses, packages and titles describes one video. Refresh rebuilds that list, has
 * VideoFolder sort out the cached files and then queues what is missing. Downloads report back
 * later through a weak pointer, so their results are checked against the list as it stands by
 * then.
 */
#include "publisher/video_cloud_attribute_message.h"

#include <algorithm>
#include <vector>

#include "publisher/cloud_helper.h"
#include "publisher/game_center_android_util.h"
#include "publisher/video_folder.h"

namespace publisher {

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  // An empty text gives no parts, but empty parts inside a text are kept so that positions stay
  // aligned between lists: "a;;b" gives "a", "" and "b".
  if (text.empty()) return parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  // The search resumes after the inserted text. LinkFor's replacements begin with the very text
  // searched for, so resuming at `at` would loop forever.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// Past the end of a shorter list this returns a static empty string, so the reference stays valid
// after the call.
const std::string& ItemOr(const std::vector<std::string>& items, std::size_t i) {
  static const std::string none;
  return i < items.size() ? items[i] : none;
}

}  // namespace

VideoCloudAttributeMessage::VideoCloudAttributeMessage(Key keys, std::filesystem::path directory)
    : keys_(std::move(keys)), _directory(std::move(directory)) {
  std::error_code error;
  std::filesystem::create_directories(_directory, error);
  IntervalTimes = CloudHelper::GetInt(keys_.KeyForIntervalTimes, 0);
  ShouldShowPageId = CloudHelper::GetInt(keys_.KeyForPage, -1);
  // self_ is already set by its member initializer, so the callbacks queued by this first refresh
  // can hold it weakly.
  Refresh();
}

bool VideoCloudAttributeMessage::SwitchOn() const { return CloudHelper::GetInt(keys_.KeyForSwitch, 0) == 1; }

std::string VideoCloudAttributeMessage::LinkFor(std::string_view linkTemplate, std::string_view package,
                                                std::string_view chanel) {
  std::string link(linkTemplate);
  ReplaceAll(link, "details?id=", "details?id=" + std::string(package));
  const std::string referrer = "&referrer=utm_source%3D";
  ReplaceAll(link, referrer, referrer + std::string(chanel));
  return link;
}

const VideoCloudAttributeMessage::VideoInfo* VideoCloudAttributeMessage::FindInfo(std::string_view md5) const {
  for (const auto& [key, info] : Infos)
    if (key == md5) return &info;
  return nullptr;
}

void VideoCloudAttributeMessage::SetInfo(const std::string& md5, VideoInfo info) {
  // Replacing in place keeps one entry per MD5: when the feed repeats a video, the later item's
  // texts win and the first position stays.
  for (auto& [key, existing] : Infos)
    if (key == md5) {
      existing = std::move(info);
      return;
    }
  Infos.emplace_back(md5, std::move(info));
}

void VideoCloudAttributeMessage::RemoveInfo(const std::string& md5) {
  std::erase_if(Infos, [&](const auto& entry) { return entry.first == md5; });
}

void VideoCloudAttributeMessage::Refresh() {
  // With the switch off, Infos and VideoPath keep what an earlier refresh left in them.
  if (!SwitchOn()) return;
  Infos.clear();
  _chanel = CloudHelper::GetString(keys_.KeyForChanel, "");
  _linkWithoutPackage = CloudHelper::GetString(keys_.KeyForJumpLink, "");
  _videosUrl.Clear();
  std::vector<std::string> md5s;  // by item, empty where the item names no MD5
  for (const std::string& item : Split(CloudHelper::GetString(keys_.KeyForVideoUrl, ""), ';')) {
    std::string url, md5;
    if (!VideoFolder::SplitVideoUrl(item, url, md5)) md5.clear();
    else _videosUrl.Set(md5, url);
    // Pushed even when empty, to hold the position: if item 0 has no valid MD5, item 1 still takes
    // packages[1] and titles[1].
    md5s.push_back(md5);
  }
  const std::vector<std::string> packages = Split(CloudHelper::GetString(keys_.KeyForPackage, ""), ';');
  const std::vector<std::string> titles = Split(CloudHelper::GetString(keys_.KeyForTitle, ""), ';');
  for (std::size_t i = 0; i < md5s.size(); ++i) {
    const std::string& md5 = md5s[i];
    if (md5.empty()) continue;
    const std::string& package = ItemOr(packages, i);
    if (GameCenterAndroidUtil::IsInstalled(package)) {
      _videosUrl.Remove(md5);
      continue;
    }
    SetInfo(md5, {ItemOr(titles, i), package, LinkFor(_linkWithoutPackage, package, _chanel), ""});
  }
  std::vector<std::string> wanted;
  // Starts with every listed video; Scan takes out those already cached, and Fetch queues the
  // rest.
  for (const auto& [md5, info] : Infos) wanted.push_back(md5);
  VideoFolder::Scan(
      _directory, [this](const std::string& md5) { return FindInfo(md5) != nullptr; }, VideoPath, wanted);
  VideoFolder::Fetch(_directory, wanted, _videosUrl,
                     [self = std::weak_ptr(self_)](const std::string& md5, const std::string& file) {
                       const auto alive = self.lock();
                       if (!alive) return;
                       VideoCloudAttributeMessage& message = **alive;
                       if (message.FindInfo(md5) && !message.VideoPath.Contains(md5)) message.VideoPath.Set(md5, file);
                     });
}

void VideoCloudAttributeMessage::FileLost(const std::string& key) {
  // These removals count while the switch is off and Refresh returns at once; with it on, Refresh
  // rebuilds both from the attributes.
  _videosUrl.Remove(key);
  RemoveInfo(key);
  Refresh();
}

}  // namespace publisher
