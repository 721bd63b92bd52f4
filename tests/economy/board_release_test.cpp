/*
 * Checks what letting go of a dragged gun does to the merge board. The first suite gives
 * DecideRelease bare levels and looks only at the chosen outcome. The second runs ReleaseGun on
 * the grid and shop modules of a fresh engine and compares cells, levels and gold. The last test
 * calls MergeGuns directly and follows the events raised between its two writes.
 */
#include "economy/board_release.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/event_names.h"
#include "economy/board_merge.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "economy_fixture.h"
#include "support/case_name.h"

namespace {

using economy::ReleaseOutcome;

struct DecideCase {
  const char* name;
  int dragged;
  // Level in the cell under the finger: nullopt is no cell at all, 0 is an empty cell.
  std::optional<int> target;
  bool overBin;
  ReleaseOutcome expected;
};

class DecideRelease : public ::testing::TestWithParam<DecideCase> {};

TEST_P(DecideRelease, FollowsTheTwoCellsAndTheBin) {
  const DecideCase& c = GetParam();
  // 60 is the highest level here, so two 59s merge while two 60s have nothing to become and
  // return.
  EXPECT_EQ(economy::DecideRelease(c.dragged, c.target, c.overBin, 60), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecideRelease,
    ::testing::Values(DecideCase{"OverTheBinSells", 3, std::nullopt, true, ReleaseOutcome::Sell},
                      DecideCase{"TheBinWinsOverACell", 3, 3, true, ReleaseOutcome::Sell},
                      DecideCase{"OverNoCellReturns", 3, std::nullopt, false, ReleaseOutcome::Return},
                      DecideCase{"OntoAnEmptyCellMoves", 3, 0, false, ReleaseOutcome::Move},
                      DecideCase{"OntoAnotherLevelSwaps", 3, 5, false, ReleaseOutcome::Swap},
                      DecideCase{"OntoAnEqualGunMerges", 3, 3, false, ReleaseOutcome::Merge},
                      DecideCase{"TwoGunsOfTheHighestLevelStay", 60, 60, false, ReleaseOutcome::Return},
                      DecideCase{"BelowTheHighestLevelStillMerges", 59, 59, false, ReleaseOutcome::Merge}),
    testing_support::CaseName{});

// On the shipped gun table: level 1 earns 4 gold a second, level 2 earns 9; level 3 sells for 462.
class BoardRelease : public economy_test::EconomyTest {
 protected:
  economy::MergeLevelDataModule& Grid() { return Module<economy::MergeLevelDataModule>(); }
  economy::ShopDataModule& Shop() { return Module<economy::ShopDataModule>(); }
  // Cells are numbered from 1, so levels[0] goes into cell 1. Cells past the end of the list keep
  // what they had.
  void Place(std::vector<int> levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) Grid().SetElementLevelGrid(static_cast<int>(i) + 1, levels[i]);
  }
  std::vector<int> Levels(int count) {
    std::vector<int> cells;
    for (int i = 1; i <= count; ++i) cells.push_back(Grid().GetElementLevelGrid(i));
    return cells;
  }
  double Gold() { return economy::GameManager::Instance().GetItemNum(core::ItemType::gold, 0); }
};

struct ApplyCase {
  const char* name;
  std::vector<int> before;  // cells 1..4
  std::optional<int> onto;
  bool overBin;
  std::vector<int> after;
  ReleaseOutcome outcome;
  double gold;  // paid by the release
};

class ReleasingAGun : public BoardRelease, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ReleasingAGun, WritesTheCellsAndPaysOnlyForASale) {
  const ApplyCase& c = GetParam();
  Place(c.before);
  // A new player already owns gold, so the sale is measured as a difference from this reading.
  const double gold = Gold();
  // The gun always leaves from cell 1, which is why after[0] is the expected fromLevel below.
  const economy::BoardRelease result = economy::ReleaseGun(Grid(), Shop(), 1, c.onto, c.overBin);
  EXPECT_EQ(result.outcome, c.outcome);
  EXPECT_EQ(Levels(4), c.after);
  EXPECT_EQ(result.fromLevel, c.after[0]);
  if (c.onto && *c.onto != 1) {  // onto itself there is no target
    // onto is a cell number and after is indexed from 0: the merge onto cell 3 reads after[2],
    // which is 4.
    EXPECT_EQ(result.toLevel, c.after[static_cast<std::size_t>(*c.onto) - 1]);
  }
  EXPECT_EQ(Gold() - gold, c.gold);
  EXPECT_EQ(result.soldFor, c.gold);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleasingAGun,
    ::testing::Values(
        ApplyCase{"Sells", {3, 2, 0, 0}, std::nullopt, true, {0, 2, 0, 0}, ReleaseOutcome::Sell, 462},
        ApplyCase{"Moves", {3, 2, 0, 0}, 4, false, {0, 2, 0, 3}, ReleaseOutcome::Move, 0},
        ApplyCase{"Swaps", {3, 2, 0, 0}, 2, false, {2, 3, 0, 0}, ReleaseOutcome::Swap, 0},
        ApplyCase{"Merges", {3, 0, 3, 0}, 3, false, {0, 0, 4, 0}, ReleaseOutcome::Merge, 0},
        ApplyCase{"OntoItselfReturns", {3, 2, 0, 0}, 1, false, {3, 2, 0, 0}, ReleaseOutcome::Return, 0},
        ApplyCase{"OverNothingReturns", {3, 2, 0, 0}, std::nullopt, false, {3, 2, 0, 0}, ReleaseOutcome::Return, 0}),
    testing_support::CaseName{});

TEST_F(BoardRelease, AMergeEmptiesTheSourceBeforeTheTargetRises) {
  // Both the finger and auto-merge merge through MergeGuns: every event of the second
  // write sees the board as it ends up.
  Place({1, 1});
  // The probes are attached after Place, so the two events counted below come from the merge
  // alone.
  economy_test::EventProbe secGold(core::EventNames::OnChangeSecGold);
  economy_test::EventProbe best(core::EventNames::OnMergeMaxLevel);
  // Cell 2 is the source and cell 1 the target; the return value is the level that results.
  EXPECT_EQ(economy::MergeGuns(Grid(), 2, 1), 2);
  ASSERT_EQ(secGold.data.size(), 2u);
  // With cell 2 emptied first, one level 1 gun is left, earning 4. Raising the target first would
  // have announced 9 + 4 = 13.
  EXPECT_EQ(secGold.data[0].As<double>(), 4) << "the source went first";
  EXPECT_EQ(secGold.data[1].As<double>(), 9);
  ASSERT_EQ(best.data.size(), 1u);
  EXPECT_EQ(best.data[0].As<int>(), 2);
  EXPECT_EQ(Levels(2), (std::vector<int>{2, 0}));
}

}  // namespace
