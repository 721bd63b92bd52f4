/*
 * Checks the rule that picks the next two guns to merge on a board of twelve cells. Each case
 * gives the gun levels and the busy cells, and the expected pair or none. The choice goes by
 * lowest level first and then by lowest cell, and passes over empty cells, busy cells and guns of
 * the top level.
 */
#include "economy/auto_merge_pair.h"

#include <array>
#include <optional>

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

constexpr int Top = 20;  // the highest gun level of these boards

struct PairCase {
  const char* name;
  // Short lists are filled up with 0, which means an empty cell. The array counts from 0, but the
  // expected pair counts cells from 1.
  std::array<int, 12> levels;
  std::array<bool, 12> busy;  // dragged, auto-merging or being filled by a box
  std::optional<economy::AutoMergePair> expected;
};

class NextAutoMergePair : public ::testing::TestWithParam<PairCase> {};

TEST_P(NextAutoMergePair, IsTheLowestLevelsFirstTwoAvailableCells) {
  const PairCase& c = GetParam();
  std::array<bool, 12> available{};
  // The cases list busy cells, so an empty list leaves all twelve available.
  for (std::size_t i = 0; i < 12; ++i) available[i] = !c.busy[i];
  const auto got = economy::NextAutoMergePair(c.levels, available, Top);
  // This must stop the test on a mismatch, because the lines below read both optionals.
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (!got) return;
  EXPECT_EQ(got->first, c.expected->first);
  EXPECT_EQ(got->second, c.expected->second);
  EXPECT_EQ(got->level, c.expected->level);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextAutoMergePair,
    ::testing::Values(PairCase{"TheLowestLevelGoesFirst", {2, 1, 2, 0, 1}, {}, economy::AutoMergePair{2, 5, 1}},
                      PairCase{"OfThreeTheTwoLowestCells", {0, 4, 0, 4, 0, 4}, {}, economy::AutoMergePair{2, 4, 4}},
                      PairCase{"ABusyCellIsSkipped", {1, 1, 0, 1}, {true}, economy::AutoMergePair{2, 4, 1}},
                      PairCase{"ALoneBusyTwinLeavesTheNextLevel",
                               {1, 3, 1, 3},
                               {false, false, true},
                               economy::AutoMergePair{2, 4, 3}},
                      PairCase{"GunsOfTheHighestLevelNeverMerge", {Top, Top, 5}, {}, std::nullopt},
                      PairCase{"EmptyCellsAreNoPair", {0, 0, 1}, {}, std::nullopt},
                      PairCase{"NoTwoEqualGuns", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, std::nullopt}),
    testing_support::CaseName{});

}  // namespace
