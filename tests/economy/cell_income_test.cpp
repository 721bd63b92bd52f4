/*
 * Checks how long a board cell waits before it pays and how much it then pays. Waits and payouts
 * are first tested on plain numbers, then the payout is looked up in the shipped gun table.
 */
#include "economy/cell_income.h"

#include <vector>

#include <gtest/gtest.h>

#include "economy/shop_data_module.h"
#include "economy_fixture.h"

namespace {

TEST(CellIncome, FirstWaitsAfterOpeningAreSpreadAndTheYieldTimeCyclesAndCarriesOver) {
  float yieldTime = economy::FirstYieldTime;
  std::vector<float> waits;
  for (int cell = 0; cell < 8; ++cell) {
    bool isOpen = true;
    waits.push_back(economy::NextIncomeWait(isOpen, yieldTime));
    EXPECT_FALSE(isOpen) << "only the first wait is stretched";
  }
  // Each opening wait is 0.3 s longer than the last, and after 5.0 the cycle starts again at 3.2.
  // Float steps add rounding, hence the tolerance.
  const std::vector<float> expected{3.2f, 3.5f, 3.8f, 4.1f, 4.4f, 4.7f, 5.0f, 3.2f};
  ASSERT_EQ(waits.size(), expected.size());
  for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 1e-4f) << "cell " << i;

  bool later = false;
  const float carried = yieldTime;
  EXPECT_EQ(economy::NextIncomeWait(later, yieldTime), economy::IncomeInterval);
  EXPECT_EQ(yieldTime, carried) << "a later wait leaves the yield time alone";
}

TEST(CellIncome, APayoutCountsWholeSecondsTimesTheIncomeFactor) {
  EXPECT_EQ(economy::CellPayout(4, 3.0f, 1), 12);
  EXPECT_EQ(economy::CellPayout(4, 4.7f, 1), 16) << "4.7 s pays 4 seconds' worth";
  EXPECT_EQ(economy::CellPayout(4, 3.0f, 5), 60);
  EXPECT_EQ(economy::CellPayout(2.5e18, 3.0f, 1), 7.5e18);
}

class CellIncomeTable : public economy_test::EconomyTest {};

TEST_F(CellIncomeTable, APayoutReadsTheGunTableAndNothingForALevelWithoutARow) {
  const auto& shop = Module<economy::ShopDataModule>();
  EXPECT_EQ(economy::CellPayout(shop, 1, 3.2f, 1), 12.0) << "level 1 earns 4 a second";
  // One past the highest mergeable level has no row, and the answer is nullopt, which a caller can
  // tell from a payout of 0.
  EXPECT_EQ(economy::CellPayout(shop, shop.maxCanMergeLevel() + 1, 3.0f, 1), std::nullopt);
}

}  // namespace
