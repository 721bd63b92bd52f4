/*
 * Decides from plain values whether a launch may show the splash, and converts between tick counts
 * and calendar dates. The caller passes in the history and both times, then acts on the verdict
 * and the two flags that come back. FromDays and ToDays are inverses, and the parser relies on
 * that to check dates, so they have to change together.
 */
#include "publisher/splash_rules.h"

#include <cstdio>

#include "platform/clock.h"

namespace publisher {

namespace {

constexpr std::int64_t TicksPerMinute = 60 * platform::TicksPerSecond;
constexpr std::int64_t TicksPerDay = 24 * 60 * TicksPerMinute;

struct Civil {
  int year, month, day;
};

// Days since 0001-01-01 to the proleptic Gregorian date (H. Hinnant's algorithm, shifted).
Civil FromDays(std::int64_t days) {
  // Years are counted from 1 March, which puts the leap day last in its year. Day 0 gives z = 306,
  // then doy 306 and mp 10, which comes out as 1 January of year 1.
  std::int64_t z = days - 719162 + 719468;  // 0001-01-01 is 719162 days before 1970-01-01
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::int64_t ToDays(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

}  // namespace

SplashDecision DecideSplash(const SplashCloud& cloud, const SplashHistory& history, bool isEurope,
                            bool personalizedAdAgree, std::int64_t nowTicks, std::int64_t firstInstallTicks) {
  SplashDecision d;
  if (!history.agreeGdprStored) {
    if (isEurope && !personalizedAdAgree) {
      d.verdict = SplashVerdict::NoConsent;  // asked again on every launch until settled
      return d;
    }
    // Stays set whatever the later steps decide, so consent is settled even when the verdict is a
    // refusal.
    d.storeAgreeGdpr = true;
  }
  if (nowTicks - firstInstallTicks < TicksPerDay) {
    d.verdict = SplashVerdict::FirstDay;
    return d;
  }
  if (cloud.show != 1 || cloud.stayTime <= 0) {
    d.verdict = SplashVerdict::SwitchedOff;
    return d;
  }
  int showTimes = history.showTimesToday;
  if (history.lastShowTicks) {
    // Tested before the day change: after a show at 23:30, a launch at 00:30 with a 180 minute
    // minimum is TooSoon and leaves resetShowTimes false.
    if (cloud.minMinutes > 0 && nowTicks - *history.lastShowTicks < cloud.minMinutes * TicksPerMinute) {
      d.verdict = SplashVerdict::TooSoon;
      return d;
    }
    if (DayOfMonth(nowTicks) != DayOfMonth(*history.lastShowTicks)) {
      d.resetShowTimes = true;
      showTimes = 0;
    }
  }
  // With a cap of 2, counts 0 and 1 pass and 2 is refused. After a reset the count is 0, so this
  // step cannot refuse.
  if (cloud.maxPerDay >= 1 && showTimes >= cloud.maxPerDay) {
    d.verdict = SplashVerdict::DailyCap;
    return d;
  }
  d.verdict = SplashVerdict::Eligible;
  return d;
}

std::string CountdownText(int secondsLeft) { return std::to_string(secondsLeft <= 0 ? 0 : secondsLeft); }

int DayOfMonth(std::int64_t ticks) { return FromDays(ticks / TicksPerDay).day; }

std::string FormatInvariantTime(std::int64_t ticks) {
  const Civil c = FromDays(ticks / TicksPerDay);
  const std::int64_t secondOfDay = (ticks % TicksPerDay) / platform::TicksPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year,
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60));
  return text;
}

std::optional<std::int64_t> ParseInvariantTime(std::string_view text) {
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0, used = 0;
  const std::string copy(text);
  // %n is stored only after all six numbers matched, and comparing it with the length refuses
  // trailing text.
  if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &s, &used) != 6 ||
      used != static_cast<int>(copy.size()))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || y < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
    return std::nullopt;
  // ToDays does not check the day against the month: 02/30/2023 comes out as 2 March, so
  // converting back gives 2 instead of 30.
  const std::int64_t days = ToDays(y, mo, d);
  if (FromDays(days).day != d) return std::nullopt;  // 02/30 and the like
  return days * TicksPerDay + ((h * 60 + mi) * 60 + s) * platform::TicksPerSecond;
}

}  // namespace publisher
