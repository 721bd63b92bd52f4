/*
 * Holds the splash rules shared by the launch scene and the overlay. Cloud attributes become
 * Picture values that say where a file belongs in the cache and whether it is there;
 * QueueDownloads fetches what is missing, and CheckEligible weighs the cloud limits against the
 * history in the preferences. CountShow writes the history that the next check reads, so it
 * belongs after a successful check. The remaining functions fill the widgets, handle the click and
 * run the countdown.
 */
#include "publisher/splash_promotion.h"

#include "core/game_session.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/picture_size.h"
#include "platform/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "publisher/click_helper.h"
#include "publisher/cloud_helper.h"
#include "publisher/corvel_sdk.h"
#include "publisher/down_load.h"
#include "publisher/game_center_android_util.h"
#include "publisher/utils.h"

namespace publisher::splash {

namespace {

// What a run keeps once read; a relaunch in the same process reads it again.
struct RunState {
  bool packageRead = false;
  std::string package;
};
RunState& Run() {
  static RunState state;
  return state;
}

platform::Prefs& Prefs() { return platform::Engine::Current().GetPrefs(); }

void QueuePicture(const Picture& picture, std::function<void(const DownLoad::DownloadTask&)> done) {
  DownLoad::DownloadTask task;
  task.FilePath = picture.path;
  task.Url = picture.url;
  // No MD5 on the task: the picture is checked where it is used.
  task.OnDownloadComplete = std::move(done);
  DownLoad::Instance().AddDownLoadTask(std::move(task));
}

}  // namespace

// The limits are exclusive: 719 takes the narrow key, 720 and 1079 the medium one, 1080 the wide
// one.
std::string_view SplashPictureKey(int screenWidth) {
  if (screenWidth < 720) return KeySplashNarrow;
  if (screenWidth < 1080) return KeySplashMedium;
  return KeySplashWide;
}

Picture ReadPicture(std::string_view attribute) {
  Picture picture;
  // Splits at the first &, so an address that itself contains one leaves a tail that must pass as
  // an MD5 name or there is no picture. An attribute without & returns quietly, without the
  // warning.
  const std::size_t amp = attribute.find('&');
  if (amp == std::string_view::npos) return picture;
  picture.url = std::string(attribute.substr(0, amp));
  picture.md5 = std::string(attribute.substr(amp + 1));
  if (picture.url.empty() || !Utils::IsMd5Name(picture.md5)) {
    platform::Log::Warning("splash: the picture attribute \"" + std::string(attribute) +
                           "\" is not an address and an MD5 joined by &; no picture");
    return {};
  }
  // The path is set only for a valid attribute; QueueDownloads takes an empty path to mean there
  // is nothing to fetch.
  picture.path = DownLoad::CachePath(picture.md5);
  picture.cached = Utils::FileExists(picture.path, picture.md5);
  return picture;
}

Pictures ReadPictures(int screenWidth) {
  return {ReadPicture(CloudHelper::GetString(SplashPictureKey(screenWidth), "")),
          ReadPicture(CloudHelper::GetString(KeyButton, ""))};
}

const std::string& PromotedPackage() {
  RunState& run = Run();
  if (!std::exchange(run.packageRead, true)) {
    run.package = CloudHelper::GetString(KeyPackage, "");
    core::GameSession::AtReset([] { Run() = {}; });
  }
  return run.package;
}

SplashCloud ReadCloud() {
  SplashCloud cloud;
  cloud.show = CloudHelper::GetInt(KeyShow, 0);
  cloud.stayTime = CloudHelper::GetInt(KeyStayTime, 8);
  cloud.minMinutes = CloudHelper::GetInt(KeyMinMinutes, 180);
  cloud.maxPerDay = CloudHelper::GetInt(KeyMaxPerDay, 2);
  return cloud;
}

// Returns true only when the splash picture was queued; a queued button picture does not count.
// label is captured by reference and read at completion, so it must outlive the download, and the
// log carries its value at that moment. Both callers pass a static string.
bool QueueDownloads(const Pictures& pictures, const std::string& label, std::function<void()> splashDownloaded) {
  if (CloudHelper::GetInt(KeyDownload, 0) != 1 || GameCenterAndroidUtil::IsInstalled(PromotedPackage())) return false;
  bool splashQueued = false;
  if (!pictures.splash.path.empty() && !pictures.splash.cached) {
    QueuePicture(pictures.splash, [&label, splashDownloaded = std::move(splashDownloaded)](const auto&) {
      ClickHelper::LogEvent("gc_30005", ClickHelper::ClickType::Splash, std::nullopt, PromotedPackage(), label);
      if (splashDownloaded) splashDownloaded();
    });
    splashQueued = true;
  }
  if (!pictures.button.path.empty() && !pictures.button.cached) QueuePicture(pictures.button, {});
  return splashQueued;
}

SplashVerdict CheckEligible(const SplashCloud& cloud, bool withConsent) {
  platform::Prefs& prefs = Prefs();
  SplashHistory history;
  // Without the consent step the stored consent counts as given and CorvelSDK is not asked.
  history.agreeGdprStored = !withConsent || prefs.HasKey(PrefAgreeGdpr);
  if (prefs.HasKey(PrefLastShowTime)) {
    history.lastShowTicks = ParseInvariantTime(prefs.GetString(PrefLastShowTime));
    if (!history.lastShowTicks)
      platform::Log::Warning("splash: the stored last show time \"" + prefs.GetString(PrefLastShowTime) +
                             "\" cannot be read; no interval applies");
  }
  history.showTimesToday = prefs.GetInt(PrefShowTimes, 0);
  const bool europe = withConsent && CorvelSDK::IsEurope();
  const bool agree = withConsent && CorvelSDK::IsPersonalizedAdAgree();
  const SplashDecision d =
      DecideSplash(cloud, history, europe, agree, platform::Engine::Current().GetClock().NowTicks(),
                   GameCenterAndroidUtil::GetFirstInstallTime());
  // These writes follow the decision whatever the verdict. With a stored count of 2 and a reset,
  // CountShow later raises 0 to 1 instead of 2 to 3.
  if (d.storeAgreeGdpr) prefs.SetInt(PrefAgreeGdpr, 1);
  if (d.resetShowTimes) prefs.SetInt(PrefShowTimes, 0);
  return d.verdict;
}

void CountShow() {
  platform::Prefs& prefs = Prefs();
  prefs.SetInt(PrefShowTimes, prefs.GetInt(PrefShowTimes, 0) + 1);
  prefs.SetString(PrefLastShowTime, FormatInvariantTime(platform::Engine::Current().GetClock().NowTicks()));
}

bool ClickThrough(const std::string& label) {
  const std::string link = CloudHelper::GetString(KeyLink, "");
  if (link.empty()) return false;
  ClickHelper::RecordClickTime(PromotedPackage(), PromoteType);
  const int opened = GameCenterAndroidUtil::OpenUrl(link);
  ClickHelper::LogEvent("gc_30003", ClickHelper::ClickType::Splash, std::nullopt, PromotedPackage(), label,
                        std::to_string(opened));
  // The result of OpenUrl is only logged: true means that a link was configured, not that it
  // opened.
  return true;
}

void LogStep(std::string_view code, const std::string& label) {
  ClickHelper::LogEvent(code, ClickHelper::ClickType::Splash, std::nullopt, PromotedPackage(), label);
}

bool LoadPicture(const Picture& picture, platform::widgets::RawImage& image, bool nativeSize) {
  if (!picture.cached) return false;
  const std::filesystem::path dataDir = platform::Engine::Current().Options().dataDir;
  // The texture name is relative to the data directory, with forward slashes on every platform.
  // lexically_relative works on the path text alone and touches no file.
  image.texture = picture.path.lexically_relative(dataDir).generic_string();
  if (nativeSize) {
    if (const auto size = platform::ReadPictureSize(picture.path)) {
      if (auto* rect = image.GetNode().GetComponent<platform::widgets::RectTransform>())
        rect->SetSizeDelta({static_cast<float>(size->width), static_cast<float>(size->height)});
    } else {
      platform::Log::Warning("splash: " + picture.path.string() + " is no PNG picture; it keeps the layout's size");
    }
  }
  return true;
}

void LoadButtonPicture(const Picture& picture, platform::widgets::RawImage& image) {
  if (!picture.cached) {
    image.GetNode().SetActive(false);
    return;
  }
  if (auto* rect = image.GetNode().GetComponent<platform::widgets::RectTransform>())
    rect->SetAnchoredPosition(
        {rect->AnchoredPosition().x, static_cast<float>(CloudHelper::GetInt(KeyButtonOffset, DefaultButtonOffset))});
  LoadPicture(picture, image, true);
}

void OnClick(platform::Node& node, std::function<void()> action) {
  auto* button = node.GetComponent<platform::widgets::Button>();
  if (!button) button = node.AddComponent<platform::widgets::Button>();
  // Dropping earlier listeners keeps one action per node, so wiring a node again, as the overlay
  // does when it is enabled once more, does not run the action twice.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

// stayTime is a reference held across the waits, so the caller's integer must outlive the routine.
// From 3 the text gets 3, 2 and 1 for a second each, then 0 as end runs; a start of 0 or less ends
// without a wait.
platform::Routine Countdown(int& stayTime, platform::widgets::Text* text, std::function<void()> end) {
  while (true) {
    if (stayTime <= 0) {
      if (text) text->text = CountdownText(0);
      if (end) end();
      co_return;
    }
    if (text) text->text = CountdownText(stayTime);
    co_await platform::WaitSeconds{1};
    --stayTime;
  }
}

}  // namespace publisher::splash
