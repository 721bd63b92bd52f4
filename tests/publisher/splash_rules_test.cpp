// Whether a launch may show the splash: consent, the first day after install, the switch,
// the interval between shows, the daily cap with its new-day reset; the countdown's texts;
// the stored time format.
#include <gtest/gtest.h>

#include "publisher/splash_rules.h"

namespace {

using publisher::SplashVerdict;

// One minute in 100 ns ticks: 60 times 10,000,000.
constexpr std::int64_t Min = 600'000'000;
constexpr std::int64_t OneDay = 24 * 60 * Min;
// Late in the evening on purpose: 22 hours earlier is already the previous date, though less than
// a full day has passed.
constexpr std::int64_t Now = 639336588050000000;  // 2026-12-23 21:40:05
constexpr std::int64_t Installed = Now - 10 * OneDay;

// A default cloud is switched off. This turns on the switch alone, so the cases also test the
// default countdown and limits.
publisher::SplashCloud On() {
  publisher::SplashCloud cloud;
  cloud.show = 1;
  return cloud;
}

struct DecisionCase {
  std::string name;
  publisher::SplashCloud cloud;
  // Consent already stored, time of the last show, shows counted; {true, {}, 0} means settled but
  // never shown.
  publisher::SplashHistory history;
  bool europe, agree;
  std::int64_t installed;
  SplashVerdict verdict;
  // Expected whatever the verdict. The first-day case is refused and still stores the consent, so
  // consent is settled before the install date is checked.
  bool storeGdpr, reset;
};
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class SplashDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(SplashDecision, FollowsTheStepsInOrder) {
  const DecisionCase& c = GetParam();
  const auto d = publisher::DecideSplash(c.cloud, c.history, c.europe, c.agree, Now, c.installed);
  EXPECT_EQ(d.verdict, c.verdict);
  EXPECT_EQ(d.storeAgreeGdpr, c.storeGdpr);
  EXPECT_EQ(d.resetShowTimes, c.reset);
}

// Consent counts as stored here, so none of the interval and cap cases expects it to be stored
// again.
publisher::SplashHistory Shown(std::int64_t ago, int times) { return {true, Now - ago, times}; }
// Zero lifts a limit: Tuned(0, 2) allows a second show after one minute, and Tuned(0, 0) allows a
// tenth.
publisher::SplashCloud Tuned(int minMinutes, int maxPerDay) {
  auto cloud = On();
  cloud.minMinutes = minMinutes;
  cloud.maxPerDay = maxPerDay;
  return cloud;
}

// The cases pin the edges. An interval of exactly 180 minutes is enough while 179 is not, and 23
// hours 59 minutes after install is still the first day. A show 22 hours ago falls on the 22nd,
// not the 23rd, so the cap resets by calendar date and not by elapsed hours.
INSTANTIATE_TEST_SUITE_P(
    Publisher, SplashDecision,
    ::testing::Values(
        DecisionCase{
            "FirstLaunchOutsideEurope", On(), {}, false, false, Installed, SplashVerdict::Eligible, true, false},
        DecisionCase{"EuropeWithoutConsent", On(), {}, true, false, Installed, SplashVerdict::NoConsent, false, false},
        DecisionCase{"EuropeWithConsent", On(), {}, true, true, Installed, SplashVerdict::Eligible, true, false},
        DecisionCase{
            "ConsentSettledBefore", On(), {true, {}, 0}, true, false, Installed, SplashVerdict::Eligible, false, false},
        DecisionCase{
            "FirstDayAfterInstall", On(), {}, false, true, Now - OneDay + Min, SplashVerdict::FirstDay, true, false},
        DecisionCase{"SwitchedOff",
                     publisher::SplashCloud{},
                     {true, {}, 0},
                     false,
                     true,
                     Installed,
                     SplashVerdict::SwitchedOff,
                     false,
                     false},
        DecisionCase{"NoCountdown",
                     [] {
                       auto c = On();
                       // A countdown of zero gives the same verdict as the switch being off.
                       c.stayTime = 0;
                       return c;
                     }(),
                     {true, {}, 0},
                     false,
                     true,
                     Installed,
                     SplashVerdict::SwitchedOff,
                     false,
                     false},
        DecisionCase{"TooSoonAfterTheLastShow", On(), Shown(179 * Min, 1), false, true, Installed,
                     SplashVerdict::TooSoon, false, false},
        DecisionCase{"IntervalPassed", On(), Shown(180 * Min, 1), false, true, Installed, SplashVerdict::Eligible,
                     false, false},
        DecisionCase{"NoMinimumInterval", Tuned(0, 2), Shown(Min, 1), false, true, Installed, SplashVerdict::Eligible,
                     false, false},
        DecisionCase{"DailyCapReached", Tuned(0, 2), Shown(Min, 2), false, true, Installed, SplashVerdict::DailyCap,
                     false, false},
        DecisionCase{"CapResetsOnANewDayOfTheMonth", Tuned(0, 2), Shown(22 * 60 * Min, 2), false, true, Installed,
                     SplashVerdict::Eligible, false, true},
        DecisionCase{"NoDailyMaximum", Tuned(0, 0), Shown(Min, 9), false, true, Installed, SplashVerdict::Eligible,
                     false, false}),
    [](const auto& info) { return info.param.name; });

TEST(SplashRules, TheCountdownShowsTheSecondsLeftThenZero) {
  std::vector<std::string> shown;
  // Goes one step below zero to check that a negative remainder still reads "0".
  for (int stay = 8; stay >= -1; --stay) shown.push_back(publisher::CountdownText(stay));
  EXPECT_EQ(shown, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1", "0", "0"}));
}

TEST(SplashRules, TheLastShowTimeRoundTripsInTheInvariantFormat) {
  EXPECT_EQ(publisher::FormatInvariantTime(Now), "12/23/2026 21:40:05");
  // The round trip is exact because Now is a whole second; the format has no place for fractions.
  EXPECT_EQ(publisher::ParseInvariantTime("12/23/2026 21:40:05"), Now);
  // A leap day, followed by the Unix epoch expressed in ticks.
  EXPECT_EQ(publisher::ParseInvariantTime("02/29/2024 00:00:00"), 638447616000000000);
  EXPECT_EQ(publisher::ParseInvariantTime("01/01/1970 00:00:00"), 621355968000000000);
  EXPECT_EQ(publisher::DayOfMonth(Now), 23);
  // Impossible dates and hours, another layout and trailing text must all give no value, not a
  // time adjusted to fit.
  for (const char* bad : {"", "2026-12-23 21:40:05", "02/30/2026 00:00:00", "13/01/2026 00:00:00",
                          "12/23/2026 24:00:00", "12/23/2026 21:40:05 extra"})
    EXPECT_EQ(publisher::ParseInvariantTime(bad), std::nullopt) << bad;
}

}  // namespace
