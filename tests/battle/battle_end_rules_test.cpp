// The result screen's rules: the video multiplier, the texts, what each way out pays and
// which losses are revived for free.
#include "battle/battle_end_rules.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random.h"
#include "support/case_name.h"

namespace {

using battle::BattleEndRules;

// With 2000 draws, missing one of six evenly likely values is practically impossible, and the
// fixed seed makes each run draw the same numbers. The set comparison also fails on a value
// outside two to seven.
TEST(BattleEndMultiplier, DrawsTwoToSevenBothIncludedAndRepeatsWithTheSeed) {
  platform::Random random(1);
  std::set<int> seen;
  std::vector<int> first;
  for (int i = 0; i < 2000; ++i) {
    const int adP = BattleEndRules::DrawVideoMultiplier(random);
    if (i < 8) first.push_back(adP);
    seen.insert(adP);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7}));
  // A second generator with the same seed must repeat the first eight draws in order, so a draw
  // may depend on nothing but the generator.
  platform::Random again(1);
  for (int adP : first) EXPECT_EQ(BattleEndRules::DrawVideoMultiplier(again), adP);
}

struct TextCase {
  const char* name;
  double amount;
  const char* text;
};

class BattleEndAmountText : public testing::TestWithParam<TextCase> {};

TEST_P(BattleEndAmountText, IsXAndTheShortNumber) {
  EXPECT_EQ(BattleEndRules::AmountText(GetParam().amount), GetParam().text);
}

// 62.5 shows that a half rounds up, where rounding to even would give 62. The larger amounts are
// divided and keep two decimals, so 1500 becomes 1.50 with a K. Case names become part of the test
// names, so gtest needs them unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Table, BattleEndAmountText,
                         testing::Values(TextCase{"Nothing", 0, "X0"}, TextCase{"TwoHundred", 200, "X200"},
                                         TextCase{"HalfTheLevelRounds", 62.5, "X63"},
                                         TextCase{"Thousands", 1500, "X1.50K"},
                                         TextCase{"Millions", 2500000, "X2.50M"}),
                         testing_support::CaseName{});

TEST(BattleEndTexts, MultiplierIsDecimalAndTheButtonCollectsAWinAndLeavesALoss) {
  EXPECT_EQ(BattleEndRules::MultiplierText(5), "X5");
  EXPECT_EQ(BattleEndRules::MultiplierText(7), "X7");
  // A result of 1 is a win and 0 a loss, here and in the tables below. STREQ compares the
  // characters, since comparing C strings with EXPECT_EQ would compare their addresses.
  EXPECT_STREQ(BattleEndRules::RewardButtonText(1), "COLLECT");
  EXPECT_STREQ(BattleEndRules::RewardButtonText(0), "LEAVE");
}

struct PayCase {
  const char* name;
  int result;
  double total;
  double diamonds;
  // The drawn multiplier, which counts only when video is true: the collected win below carries a
  // 5 and is still paid 200.
  int adP;
  bool video;
  BattleEndRules::Payment paid;
};

class BattleEndPay : public testing::TestWithParam<PayCase> {};

TEST_P(BattleEndPay, AWinPaysTheGoldOrItsMultipleAndTheDiamondsALossNothing) {
  const PayCase& c = GetParam();
  const BattleEndRules::Payment paid = BattleEndRules::Pay(c.result, c.total, c.diamonds, c.adP, c.video);
  EXPECT_DOUBLE_EQ(paid.gold, c.paid.gold);
  EXPECT_DOUBLE_EQ(paid.diamonds, c.paid.diamonds);
}

// The video multiplies the gold alone: 123.5 × 7 = 864.5, while the 3 diamonds stay 3. Both losses
// carry the same gold and diamonds as the first win, so their zeros come from the result and not
// from empty input.
INSTANTIATE_TEST_SUITE_P(Table, BattleEndPay,
                         testing::Values(PayCase{"WinCollected", 1, 200, 2, 5, false, {200, 2}},
                                         PayCase{"WinByVideoTimesFive", 1, 200, 2, 5, true, {1000, 2}},
                                         PayCase{
                                             "WinByVideoTimesSevenKeepsTheDiamonds", 1, 123.5, 3, 7, true, {864.5, 3}},
                                         PayCase{"LossLeftPaysNothing", 0, 200, 2, 5, false, {0, 0}},
                                         PayCase{"LossWithAVideoStillPaysNothing", 0, 200, 2, 5, true, {0, 0}}),
                         testing_support::CaseName{});

struct ReviveCase {
  const char* name;
  int result;
  int level;
  bool free;
};

class BattleEndFreeRevive : public testing::TestWithParam<ReviveCase> {};

TEST_P(BattleEndFreeRevive, OnlyALossOnTheSteeringLevelsIsRevivedForFree) {
  EXPECT_EQ(BattleEndRules::IsFreeRevive(GetParam().result, GetParam().level), GetParam().free);
}

// Levels five and six pin down where free revives stop. The win on level three shows that a low
// level is not enough without a loss.
INSTANTIATE_TEST_SUITE_P(
    Table, BattleEndFreeRevive,
    testing::Values(ReviveCase{"LossOnLevelOne", 0, 1, true}, ReviveCase{"LossOnLevelThree", 0, 3, true},
                    ReviveCase{"LossOnLevelFive", 0, 5, true}, ReviveCase{"LossOnLevelSix", 0, 6, false},
                    ReviveCase{"LossOnLevelEight", 0, 8, false}, ReviveCase{"WinOnLevelThree", 1, 3, false}),
    testing_support::CaseName{});

}  // namespace
