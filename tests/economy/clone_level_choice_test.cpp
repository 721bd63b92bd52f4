/*
 * Checks which gun level is offered for direct purchase. ChooseCloneLevel gets prices and incomes
 * through callbacks, so each case brings its own small tables, and CloneCandidates is tested
 * separately for the range of levels considered.
 */
#include "economy/clone_level_choice.h"

#include <map>

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

struct ChoiceCase {
  const char* name;
  int maxCloneLevel;
  double gold;
  std::map<int, double> price;    // levels not listed cost 1e18
  std::map<int, double> secGold;  // levels not listed earn 1
  int expected;
};

// Gives the fallback for a level the case leaves out. With 1e18 as price such a level is beyond
// the gold of every case, so only listed levels compete on ratio.
double Lookup(const std::map<int, double>& m, int lvl, double fallback) {
  auto it = m.find(lvl);
  return it == m.end() ? fallback : it->second;
}

class CloneLevelChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(CloneLevelChoiceTest, OffersTheAffordableLevelWithTheLowestPricePerGoldASecond) {
  const ChoiceCase& c = GetParam();
  int got = economy::ChooseCloneLevel(
      c.maxCloneLevel, c.gold, [&](int lvl) { return Lookup(c.price, lvl, 1e18); },
      [&](int lvl) { return Lookup(c.secGold, lvl, 1); });
  EXPECT_EQ(got, c.expected) << c.name;
}

// The ratio is price divided by gold per second, lowest first. For equal ratios, 100/1 and 200/2
// both give 100 and level 1 is kept. With maxCloneLevel 9 the range starts at 2, so level 1 is
// left out despite its ratio of 0.001.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloneLevelChoiceTest,
    testing::Values(
        ChoiceCase{"a fresh board offers level 1", 1, 1000, {{1, 100}}, {{1, 4}}, 1},
        ChoiceCase{"nothing affordable: the highest candidate", 3, 50, {{1, 100}, {2, 215}, {3, 462}}, {}, 3},
        ChoiceCase{"the cheaper payback wins over the cheaper price",
                   3,
                   1000,
                   {{1, 100}, {2, 215}, {3, 462}},
                   {{1, 4}, {2, 9}, {3, 25}},
                   3},  // 25, 23.9, 18.5
        ChoiceCase{
            "equal ratios: the lower level", 3, 1000, {{1, 100}, {2, 200}, {3, 900}}, {{1, 1}, {2, 2}, {3, 1}}, 1},
        ChoiceCase{"an unaffordable better ratio is skipped",
                   3,
                   300,
                   {{1, 100}, {2, 215}, {3, 462}},
                   {{1, 4}, {2, 9}, {3, 25}},
                   2},  // 3 would pay back faster
        ChoiceCase{
            "the price exactly equal to the gold is affordable", 2, 215, {{1, 100}, {2, 215}}, {{1, 1}, {2, 100}}, 2},
        ChoiceCase{"maxCloneLevel 9 never offers level 1", 9, 1e9, {{1, 1}, {2, 1000}}, {{1, 1000}, {2, 1}}, 2},
        ChoiceCase{"maxCloneLevel 8 still offers level 1", 8, 1e9, {{1, 1}, {2, 1000}}, {{1, 1000}, {2, 1}}, 1}),
    testing_support::CaseName{});

TEST(CloneCandidates, RangeIsSevenBelowTheHighestBuyableLevelAndAtLeastOne) {
  // The lowest level is maxCloneLevel - 7, but not under 1: 9 gives 2 and 20 gives 13, while 3
  // would give -4 and is held at 1.
  struct {
    int maxCloneLevel, lowest;
  } cases[] = {{1, 1}, {3, 1}, {8, 1}, {9, 2}, {20, 13}};
  for (auto c : cases) {
    economy::CloneLevelRange r = economy::CloneCandidates(c.maxCloneLevel);
    EXPECT_EQ(r.lowest, c.lowest) << c.maxCloneLevel;
    EXPECT_EQ(r.highest, c.maxCloneLevel) << c.maxCloneLevel;
  }
}

}  // namespace
