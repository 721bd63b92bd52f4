#pragma once
// What the splash's two front ends (the launch scene's SplashManager and the overlay's
// SplashHelper) share: the cloud attributes, the pictures and their cache, the downloads,
// the eligibility check on the stored history, counting a show, the click-through, the
// picture loading and the countdown. The pure rules are in splash_rules.h.
//
// A picture attribute is "address&md5". The picture is cached as the download cache's file
// named by that MD5 (DownLoad::CachePath), and counts as cached when that file's content has
// the MD5; an attribute without a well-formed MD5 names no picture.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/routine.h"
#include "publisher/splash_rules.h"

namespace platform {
class Node;
namespace widgets {
class RawImage;
class Text;
}  // namespace widgets
}  // namespace platform

namespace publisher::splash {

// Cloud attributes.
inline constexpr const char* KeySplashNarrow = "iacD45P";  // screens narrower than 720 pixels
inline constexpr const char* KeySplashMedium = "CG9LCNz";  // 720 to 1079
inline constexpr const char* KeySplashWide = "tPZ7Kep";    // 1080 and more
inline constexpr const char* KeyButton = "jHli37e";
inline constexpr const char* KeyDownload = "BGPbFy";
inline constexpr const char* KeyPackage = "MaUZDJ0";
inline constexpr const char* KeyShow = "UPYiRXX";
inline constexpr const char* KeyStayTime = "AaBqUlG";
inline constexpr const char* KeyMinMinutes = "qPeOODE";
inline constexpr const char* KeyMaxPerDay = "xPwhGMC";
inline constexpr const char* KeyLabel = "EHEn37U";
inline constexpr const char* KeyLink = "AHrFuup";
inline constexpr const char* KeyButtonOffset = "ZaCzhcw";
inline constexpr int DefaultButtonOffset = 180;

// Stored values.
inline constexpr const char* PrefShowTimes = "splash_show_times";
inline constexpr const char* PrefLastShowTime = "splash_last_show_time";
inline constexpr const char* PrefAgreeGdpr = "agree_gdpr";

// The store link opener answers this promotion type on a click.
inline constexpr int PromoteType = 2;

struct Picture {
  std::string url;
  std::string md5;
  std::filesystem::path path;  // empty when the attribute names no picture
  bool cached = false;
};
struct Pictures {
  Picture splash;
  Picture button;
};

// The splash attribute for a screen this many pixels wide.
std::string_view SplashPictureKey(int screenWidth);
// Nothing cached for a text without "&" or with a second part that is no MD5.
Picture ReadPicture(std::string_view attribute);
Pictures ReadPictures(int screenWidth);
// "MaUZDJ0", read on the first call of a run and kept.
const std::string& PromotedPackage();
SplashCloud ReadCloud();

// When "BGPbFy" = 1 and the promoted app is not installed: queues the pictures that are not
// cached. `splashDownloaded` runs when the splash picture's transfer succeeded, after the
// "gc_30005" log with the label as it is then (`label` is a front end's static one). True
// when a splash picture download was queued.
bool QueueDownloads(const Pictures& pictures, const std::string& label, std::function<void()> splashDownloaded);

// The stored history and the clock against the cloud's caps; stores what the decision
// settles (consent, the new day's reset). `withConsent` false skips the consent step.
SplashVerdict CheckEligible(const SplashCloud& cloud, bool withConsent);
// A shown splash: "splash_show_times" + 1, "splash_last_show_time" = now.
void CountShow();
// The click on the picture without what follows it: nothing (false) without a link;
// otherwise records the click, opens the link and logs "gc_30003" with the opener's answer.
bool ClickThrough(const std::string& label);
// Logs a splash step with the promoted package and the label.
void LogStep(std::string_view code, const std::string& label);

// The cached picture into `image` (its file in the data folder); `nativeSize` sizes the
// image to the picture's pixels. False when it is not cached.
bool LoadPicture(const Picture& picture, platform::widgets::RawImage& image, bool nativeSize);

// The button picture at its native size, "ZaCzhcw" above the bottom; hidden when it is not
// cached.
void LoadButtonPicture(const Picture& picture, platform::widgets::RawImage& image);
// `action` as the only click handler of the node (a button is added when it has none).
void OnClick(platform::Node& node, std::function<void()> action);

// Shows the seconds left on `text` once a second of game time, then "0" and `end`. The
// caller owns `stayTime` and `text` for as long as the routine runs.
platform::Routine Countdown(int& stayTime, platform::widgets::Text* text, std::function<void()> end);

}  // namespace publisher::splash
