#pragma once
// The launch splash's rules as pure operations: whether this launch may show it (consent,
// first day, switch, interval, daily cap), the countdown's texts, and the stored time of the
// last show in the invariant culture's format ("MM/dd/yyyy HH:mm:ss"). Times are local clock
// ticks (100 ns since 0001-01-01).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace publisher {

struct SplashCloud {
  int show = 0;          // "UPYiRXX": 1 = the splash may be shown
  int stayTime = 8;      // "AaBqUlG": countdown seconds
  int minMinutes = 180;  // "qPeOODE": minutes between two shows; <= 0 no minimum
  int maxPerDay = 2;     // "xPwhGMC": shows per calendar day; <= 0 no maximum
};

struct SplashHistory {
  bool agreeGdprStored = false;               // "agree_gdpr"
  std::optional<std::int64_t> lastShowTicks;  // "splash_last_show_time"
  int showTimesToday = 0;                     // "splash_show_times"
};

enum class SplashVerdict { Eligible, NoConsent, FirstDay, SwitchedOff, TooSoon, DailyCap };

struct SplashDecision {
  SplashVerdict verdict = SplashVerdict::SwitchedOff;
  bool storeAgreeGdpr = false;  // consent settled on this launch
  bool resetShowTimes = false;  // a new day of the month since the last show
};

// Steps in order; the first that fails decides. Eligible still needs the cached picture.
SplashDecision DecideSplash(const SplashCloud& cloud, const SplashHistory& history, bool isEurope,
                            bool personalizedAdAgree, std::int64_t nowTicks, std::int64_t firstInstallTicks);

// The countdown text for `secondsLeft` ("0" once it ran out).
std::string CountdownText(int secondsLeft);

std::string FormatInvariantTime(std::int64_t ticks);
// Nothing when the text is not in that format.
std::optional<std::int64_t> ParseInvariantTime(std::string_view text);
// 1..31.
int DayOfMonth(std::int64_t ticks);

}  // namespace publisher
