#include "economy/merge_upgrade_roll.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/random.h"

namespace {

TEST(MergeUpgradeRoll, OnlyMergesWellBelowABestGunOfSevenOrMoreTakePart) {
  struct {
    int maxMergeLevel, lvl;
    bool eligible;
  } cases[] = {{6, 2, false}, {7, 3, true}, {7, 4, false}, {10, 6, true}, {10, 7, false}, {15, 11, true}};
  for (auto c : cases) {
    economy::MergeUpgradeRoll roll;
    roll.CheckMergeUpgradeCount = economy::MergeUpgradeRoll::FailsBeforeForced;  // any draw opens
    platform::Random random(1);
    EXPECT_EQ(roll.Check(c.maxMergeLevel, c.lvl, random), c.eligible) << c.maxMergeLevel << " " << c.lvl;
    // An ineligible merge draws nothing and leaves the count alone.
    if (!c.eligible) {
      EXPECT_EQ(roll.CheckMergeUpgradeCount, economy::MergeUpgradeRoll::FailsBeforeForced);
    }
  }
}

// With seed 1 the draws of 1..10 are replayed from a twin source: the offer opens exactly on
// the first draw of 1, or on the 20th failure, whichever comes first.
TEST(MergeUpgradeRoll, WithAFixedSeedOpensOnTheFirstWinningDrawOrTheTwentiethFailure) {
  for (std::uint64_t seed : {1u, 2u, 7u, 42u}) {
    platform::Random twin(seed);
    int firstWin = 0;
    for (int n = 1; n <= 200 && firstWin == 0; ++n)
      if (twin.Range(1, 11) == 1) firstWin = n;
    ASSERT_NE(firstWin, 0);
    const int expectedOpen = std::min(firstWin, economy::MergeUpgradeRoll::FailsBeforeForced);

    economy::MergeUpgradeRoll roll;
    platform::Random random(seed);
    int opened = 0;
    for (int n = 1; n <= expectedOpen && opened == 0; ++n)
      if (roll.Check(10, 5, random)) opened = n;
    EXPECT_EQ(opened, expectedOpen) << "seed " << seed;
    EXPECT_EQ(roll.CheckMergeUpgradeCount, firstWin <= 20 ? 0 : 20) << "seed " << seed;
  }
}

TEST(MergeUpgradeRoll, AfterTwentyFailuresEveryMergeOpensUntilADrawSucceeds) {
  economy::MergeUpgradeRoll roll;
  roll.CheckMergeUpgradeCount = 19;
  platform::Random random(3);
  platform::Random twin(3);
  // The 20th failure opens, and so does every later one; the first win resets the count.
  for (int n = 0; n < 100; ++n) {
    const bool win = twin.Range(1, 11) == 1;
    ASSERT_TRUE(roll.Check(10, 5, random));
    if (win) {
      EXPECT_EQ(roll.CheckMergeUpgradeCount, 0);
      return;
    }
    EXPECT_GE(roll.CheckMergeUpgradeCount, 20);
  }
  FAIL() << "no winning draw in 100";
}

}  // namespace
