/*
 * Holds the single feed behind the native slot and hands out its cached videos in rotation.
 * Message builds the feed on demand, and the enable check, the interval and the picks all read it
 * from there. A session reset discards the feed together with its pick counter.
 */
#include "publisher/native_video_manager.h"

#include <memory>

#include "core/game_session.h"
#include "platform/engine.h"
#include "publisher/cloud_helper.h"

namespace publisher {

namespace {

struct NativeFeed {
  std::unique_ptr<VideoCloudAttributeMessage> message;
  unsigned pick = 0;  // counts every GetVideoInfo
};

NativeFeed& Feed() {
  static NativeFeed feed;
  return feed;
}

}  // namespace

const VideoCloudAttributeMessage::Key& NativeVideoManager::Keys() {
  static const VideoCloudAttributeMessage::Key keys{"zGtGVen", "uGbQeaR", "3GNUX7P", "ma3ncA9", "lahpLqo",
                                                    "bGea8Qe", "ZHAN95a", "MH1X53W", "wUzTN9"};
  return keys;
}

VideoCloudAttributeMessage& NativeVideoManager::Message() {
  NativeFeed& feed = Feed();
  if (!feed.message) {
    feed.message = std::make_unique<VideoCloudAttributeMessage>(
        Keys(), platform::Engine::Current().Options().dataDir / Folder);
    // Replacing the whole struct also puts pick back to 0. References obtained from Message before
    // a reset must not be used after it.
    core::GameSession::AtReset([] { Feed() = NativeFeed{}; });
  }
  return *feed.message;
}

void NativeVideoManager::RefreshData() { Message().Refresh(); }

bool NativeVideoManager::GetEnable(int page) {
  VideoCloudAttributeMessage& message = Message();
  return message.SwitchOn() && page == message.ShouldShowPageId && !message.VideoPath.Empty();
}

std::optional<VideoCloudAttributeMessage::VideoInfo> NativeVideoManager::GetVideoInfo() {
  VideoCloudAttributeMessage& message = Message();
  // With three videos, picks 0, 1, 2, 3 give positions 0, 1, 2, 0. The size is read at each call,
  // so a growing list joins the rotation.
  const unsigned pick = Feed().pick++;
  if (message.VideoPath.Empty()) return std::nullopt;
  const auto& [md5, file] = message.VideoPath.At(pick % message.VideoPath.Size());
  const VideoCloudAttributeMessage::VideoInfo* info = message.FindInfo(md5);
  if (!info) return std::nullopt;
  // The caller gets its own copy, while the loop below stores the file in the feed's entry too.
  VideoCloudAttributeMessage::VideoInfo picked = *info;
  picked.VideoPath = file;
  for (auto& [key, entry] : message.Infos)
    if (key == md5) entry.VideoPath = file;
  return picked;
}

std::size_t NativeVideoManager::CachedCount() {
  const NativeFeed& feed = Feed();
  // Reads the feed directly, because Message would build it.
  return feed.message ? feed.message->VideoPath.Size() : 0;
}

int NativeVideoManager::IntervalNumber() { return Message().IntervalTimes; }

std::string NativeVideoManager::Label() { return CloudHelper::GetString(LabelKey, ""); }

}  // namespace publisher
