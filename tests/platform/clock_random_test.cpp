/*
 * Pins down the seeded random generator, the local wall clock and the simulated clock. The random
 * tests draw many values from fixed seeds, so each run repeats the same draws. The clock tests
 * work in ticks, turning Unix time into them with the epoch offset and the tick rate of the clock
 * header.
 */
#include <gtest/gtest.h>

#include <limits>

#include <chrono>
#include <set>

#include "platform/clock.h"
#include "platform/random.h"

namespace {

TEST(Random, IntegerRangeExcludesItsUpperEndAndCoversTheRest) {
  platform::Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
  // An empty or reversed range has nothing to draw from, so the lower end comes back although the
  // upper end is normally left out.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_GE(random.Range(-2147483647 - 1, 2147483647), -2147483647 - 1);
}

TEST(Random, FloatRangeAndValueStayWithinBothEnds) {
  platform::Random random(7);
  for (int i = 0; i < 2000; ++i) {
    float v = random.Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    float u = random.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
  platform::Random a(42), b(42), c(43);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    std::uint32_t x = a.Next();
    EXPECT_EQ(x, b.Next());
    differences += x != c.Next();
  }
  // Two seeds may agree on a draw by chance, so up to 9 equal values in 100 are allowed.
  EXPECT_GT(differences, 90);
}

TEST(Clock, LocalTicksCountFromYearOneInHundredNanoseconds) {
  std::int64_t now = platform::LocalNowTicks();
  auto unixSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::int64_t utcTicks = platform::UnixEpochTicks + unixSeconds * platform::TicksPerSecond;
  // Local time is within a day of UTC.
  EXPECT_LT(std::llabs(now - utcTicks), 86400LL * platform::TicksPerSecond);
}

TEST(Clock, ASimulatedClockMovesOnlyWhenTold) {
  const std::int64_t start = platform::UnixEpochTicks + 1000;
  platform::SimulatedClock clock(start);
  EXPECT_EQ(clock.NowTicks(), start);
  clock.FramePassed(0.5);
  EXPECT_EQ(clock.NowTicks(), start + platform::TicksPerSecond / 2);
  // Half a second forward and one back leaves the clock half a second before its start.
  clock.Advance(-1);
  EXPECT_EQ(clock.NowTicks(), start - platform::TicksPerSecond / 2);
}

TEST(Clock, ASimulatedClockStopsAtTheEndsOfItsRangeAndIgnoresNonFiniteMoves) {
  platform::SimulatedClock clock(platform::UnixEpochTicks);
  // A huge but finite move is clamped to the end of the range, while the infinity further down is
  // ignored.
  clock.Advance(1e308);
  EXPECT_EQ(clock.NowTicks(), platform::MaxClockTicks);
  clock.Advance(9e11);
  EXPECT_EQ(clock.NowTicks(), platform::MaxClockTicks);
  clock.Advance(-1e308);
  EXPECT_EQ(clock.NowTicks(), 0);
  clock.Advance(std::numeric_limits<double>::quiet_NaN());
  clock.Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(clock.NowTicks(), 0);
}

}  // namespace
