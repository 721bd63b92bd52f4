/*
 * Checks when each simulated kind of player opens the game and for how long, with times in seconds
 * from the start of the run. The run's length is given in hours, and a seed varies the sessions.
 * The last test covers the policy names and the habits attached to them.
 */
#include "sim/policy.h"

#include <gtest/gtest.h>

namespace {

constexpr double Hour = 3600;

TEST(Sessions, GreedyPlaysTheWholeRun) {
  auto sessions = sim::SessionsOf(sim::Policy::Greedy, 3, 1);
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].start, 0);
  EXPECT_EQ(sessions[0].length, 3 * Hour);
}

TEST(Sessions, CasualPlaysThreeShortSessionsADayAroundItsHours) {
  auto sessions = sim::SessionsOf(sim::Policy::Casual, 72, 7);
  // Three sessions a day over 72 hours make nine.
  ASSERT_EQ(sessions.size(), 9u);
  const double usual[] = {0, 5, 12};
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    SCOPED_TRACE(i);
    // Session 4 belongs to day 1 and the second usual hour, so it may start from hour 29 up to
    // half past.
    const double at = static_cast<double>(i / 3) * 24 * Hour + usual[i % 3] * Hour;
    EXPECT_GE(sessions[i].start, at);
    EXPECT_LE(sessions[i].start, at + 0.5 * Hour);
    EXPECT_GE(sessions[i].length, 300);
    EXPECT_LE(sessions[i].length, 600);
    if (i > 0) {
      // Sessions must come in order and must not overlap.
      EXPECT_GT(sessions[i].start, sessions[i - 1].start + sessions[i - 1].length);
    }
  }
}

TEST(Sessions, IdleOpensTheGameTwiceADay) {
  auto sessions = sim::SessionsOf(sim::Policy::Idle, 48, 3);
  ASSERT_EQ(sessions.size(), 4u);
  EXPECT_EQ(sessions[0].start, 0);
  // The first session leaves the new player time for the guide; later ones only collect.
  EXPECT_EQ(sessions[0].length, 300);
  EXPECT_EQ(sessions[1].length, 120);
  EXPECT_LE(sessions[1].start, 12.5 * Hour);
  EXPECT_GE(sessions[3].start, 36 * Hour);
}

TEST(Sessions, ASeedGivesTheSameDaysAndAnotherSeedOthers) {
  auto a = sim::SessionsOf(sim::Policy::Casual, 48, 5);
  auto b = sim::SessionsOf(sim::Policy::Casual, 48, 5);
  auto c = sim::SessionsOf(sim::Policy::Casual, 48, 6);
  ASSERT_EQ(a.size(), b.size());
  bool differs = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].start, b[i].start);
    EXPECT_EQ(a[i].length, b[i].length);
    differs = differs || a[i].start != c[i].start || a[i].length != c[i].length;
  }
  // One differing start or length is enough, since two seeds may agree on some sessions.
  EXPECT_TRUE(differs);
}

TEST(Sessions, NoneStartsAfterTheRunAndTheLastEndsWithIt) {
  auto sessions = sim::SessionsOf(sim::Policy::Casual, 13.1, 2);
  ASSERT_FALSE(sessions.empty());
  // The small margin absorbs rounding in the product of 13.1 and 3600.
  EXPECT_LE(sessions.back().start + sessions.back().length, 13.1 * Hour + 1e-6);
}

TEST(Policy, NamesReadBackAndUnknownNamesAreRefused) {
  for (sim::Policy p : {sim::Policy::Greedy, sim::Policy::Casual, sim::Policy::Idle})
    EXPECT_EQ(sim::PolicyNamed(sim::PolicyName(p)), p);
  // An unknown name gives a result that tests as false, not a default policy.
  EXPECT_FALSE(sim::PolicyNamed("lazy"));
  EXPECT_FALSE(sim::HabitsOf(sim::Policy::Idle).playsBoard);
  EXPECT_TRUE(sim::HabitsOf(sim::Policy::Greedy).seeksVideos);
  EXPECT_FALSE(sim::HabitsOf(sim::Policy::Casual).seeksVideos);
}

}  // namespace
