/*
 * Checks the wheel in the order a spin uses it: a weighted pool is filled, a prize is drawn from
 * it, the wheel turns to that prize's angle and the prize is turned into a payout. Drawing,
 * turning and cost are tested without a game, through static functions. The payout tests need a
 * board, because gold prizes scale with its income.
 */
#include "economy/lucky_wheel.h"

#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "core/player_data.h"
#include "economy/merge_level_data_module.h"
#include "economy_fixture.h"
#include "platform/random.h"

namespace {

using economy::LuckyWheel;
using economy::MergeLevelDataModule;
using economy_test::EconomyTest;

// Starts with two stray entries to show that filling replaces the pool's content. Otherwise a pool
// used twice would grow and could yield a prize that does not exist.
TEST(LuckyWheelDraw, ThePoolHoldsEachPrizeAsOftenAsItsWeight) {
  std::vector<int> pool{99, 99};
  LuckyWheel::FillPool(pool);
  EXPECT_EQ(pool, (std::vector<int>{1, 1, 2, 3, 3, 4, 4, 5, 6, 6}));
}

// 2 : 1 : 2 : 2 : 1 : 2 over 100000 seeded spins. Each share is within 0.01 of weight / 10
// (the standard error of a share near 0.2 is about 0.0013 at this count).
TEST(LuckyWheelDraw, PrizesComeUpInTheRatioOfTheirWeights) {
  constexpr int Spins = 100000;
  std::vector<int> pool;
  LuckyWheel::FillPool(pool);
  // Fixed seeds make each run draw the same sequence, so the test cannot fail by chance from one
  // run to the next.
  for (std::uint64_t seed : {1u, 7u, 12345u}) {
    platform::Random random(seed);
    // Seven slots let the prize ids 1 to 6 serve as indexes; slot 0 stays free to catch a wrong
    // draw.
    std::array<int, 7> hits{};
    for (int i = 0; i < Spins; ++i) ++hits[static_cast<std::size_t>(LuckyWheel::Draw(pool, random))];
    EXPECT_EQ(hits[0], 0) << "no prize 0";
    for (const LuckyWheel::Prize& prize : LuckyWheel::DicRewardTable) {
      const double share = static_cast<double>(hits[static_cast<std::size_t>(prize.rewardId)]) / Spins;
      // The weights add up to 10, so a prize of weight 2 should take a share of 0.2 and one of
      // weight 1 a share of 0.1.
      EXPECT_NEAR(share, prize.probability / 10.0, 0.01) << "prize " << prize.rewardId << " seed " << seed;
    }
  }
}

// Thirty turns are 30 * 360 = 10800 degrees, and each prize lies 60 further than the one before:
// prize 6 ends at 10800 + 5 * 60 = 11100.
TEST(LuckyWheelTurn, EachSpinEndsThirtyTurnsPlusThePrizeAngle) {
  const float expected[] = {10800, 10860, 10920, 10980, 11040, 11100};
  for (int id = 1; id <= 6; ++id) EXPECT_FLOAT_EQ(LuckyWheel::EndAngle(id), expected[id - 1]) << id;
}

// The wheel covers 2 x frame time of what is left each frame and rests within 1 degree:
// about 4.5 s at 60 frames a second, whatever the prize.
TEST(LuckyWheelTurn, TheWheelSlowsDownAndRestsAfterAboutFourAndAHalfSeconds) {
  // The nearest and the farthest end angle, so the prizes between them take a time in between.
  for (int id : {1, 6}) {
    const float end = LuckyWheel::EndAngle(id);
    float angle = 0;
    float previousStep = end;
    int frames = 0;
    // The frame limit ends the loop for a wheel that never comes to rest, and the time check below
    // then fails instead of the test hanging.
    while (!LuckyWheel::AtRest(angle, end) && frames < 10000) {
      const float next = LuckyWheel::Turn(angle, end, 1.0f / 60);
      EXPECT_LE(next - angle, previousStep) << "it never speeds up";
      previousStep = next - angle;
      angle = next;
      ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 4.5, 0.25) << id;
    EXPECT_LE(std::fabs(angle - end), 1.0f);
  }
  // Twice 0.75 would cover 1.5 times the way; the share is held at 1, so the wheel stops at 100
  // and does not overshoot to 150.
  EXPECT_FLOAT_EQ(LuckyWheel::Turn(0, 100, 0.75f), 100) << "a frame of half a second or more lands at once";
}

class LuckyWheelPay : public EconomyTest {
 protected:
  MergeLevelDataModule& Board() { return Module<MergeLevelDataModule>(); }
};

struct PayCase {
  const char* name;
  int rewardId;
  int doubleIncome;  // seconds of double income running
  core::ItemType item;
  double amountPerSecGold;  // for gold: the multiple of secGold; else the amount itself
};

class LuckyWheelPrizes : public LuckyWheelPay, public testing::WithParamInterface<PayCase> {};

// Gold is compared as a multiple of the board's own income, so the cases hold whatever the gun
// table pays. Running double income multiplies gold by five, 300 becoming 1500, and leaves
// diamonds as they are.
TEST_P(LuckyWheelPrizes, PayWhatTheTableSays) {
  const PayCase& c = GetParam();
  Board().SetElementLevelGrid(1, 3);
  Board().SetElementLevelGrid(2, 4);
  if (c.doubleIncome > 0) Board().ChangeDoubleIncomeTime(c.doubleIncome);
  const double secGold = Board().secGold();
  // With no income, any gold multiple would equal zero and the gold cases would pass without
  // testing anything.
  ASSERT_GT(secGold, 0);
  const LuckyWheel::Payout pay = LuckyWheel::PayoutOf(LuckyWheel::PrizeOf(c.rewardId), Board());
  EXPECT_EQ(pay.item, c.item);
  if (c.item == core::ItemType::gold)
    EXPECT_DOUBLE_EQ(pay.amount, secGold * c.amountPerSecGold);
  else
    EXPECT_DOUBLE_EQ(pay.amount, c.amountPerSecGold);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LuckyWheelPrizes,
    testing::Values(
        PayCase{"Gold300", 1, 0, core::ItemType::gold, 300}, PayCase{"Diamonds5", 2, 0, core::ItemType::diamon, 5},
        PayCase{"SecondGold300", 3, 0, core::ItemType::gold, 300}, PayCase{"Energy5", 4, 0, core::ItemType::Energy, 5},
        PayCase{"Gold600", 5, 0, core::ItemType::gold, 600}, PayCase{"BoxOf8", 6, 0, core::ItemType::GunBox, 8},
        PayCase{"Gold300UnderDoubleIncomeIsFiveTimes", 1, 120, core::ItemType::gold, 1500},
        PayCase{"Gold600UnderDoubleIncomeIsFiveTimes", 5, 1, core::ItemType::gold, 3000},
        PayCase{"DiamondsUnaffectedByDoubleIncome", 2, 300, core::ItemType::diamon, 5}),
    testing_support::CaseName{});

TEST(LuckyWheelCost, TwentyDiamondsPayASpinAndNineteenDoNot) {
  EXPECT_TRUE(LuckyWheel::CanPayDiamonds(20));
  EXPECT_TRUE(LuckyWheel::CanPayDiamonds(21));
  EXPECT_FALSE(LuckyWheel::CanPayDiamonds(19));
  EXPECT_FALSE(LuckyWheel::CanPayDiamonds(0));
}

}  // namespace
