/*
 * Checks the sums offered for idle time and as free gold, the energy countdown text and the
 * stacking of double income time. The plain rules are called directly with numbers. Tests on the
 * Offers fixture go through the shop and board modules, because free gold depends on both the best
 * merge level and the current gun price.
 */
#include "economy/meta_offers.h"

#include "core/data_config.h"

#include <set>

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "economy_fixture.h"
#include "platform/random.h"

namespace {

using economy::MergeLevelDataModule;
using economy::MetaOffers;
using economy::ShopDataModule;
using economy_test::EconomyTest;

TEST(OfflineOffer, MultipliersAreTwoToSevenNeverEight) {
  platform::Random random(3);
  std::set<int> seen;
  // The seed is fixed, so the 5000 draws repeat from run to run. The set must contain both ends, 2
  // and 7, and nothing outside them.
  for (int i = 0; i < 5000; ++i) seen.insert(MetaOffers::DrawOfflineMultiplier(random));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7}));
}

struct OfflinePayCase {
  const char* name;
  double total;
  int adP;
  bool video;
  double paid;
};

class OfflinePay : public testing::TestWithParam<OfflinePayCase> {};

TEST_P(OfflinePay, PaysThePlainSumOrItsMultiple) {
  const OfflinePayCase& c = GetParam();
  EXPECT_DOUBLE_EQ(MetaOffers::OfflinePay(c.total, c.adP, c.video), c.paid);
}

INSTANTIATE_TEST_SUITE_P(Table, OfflinePay,
                         testing::Values(OfflinePayCase{"PlainIgnoresTheMultiplier", 1200, 5, false, 1200},
                                         OfflinePayCase{"VideoTimesTwo", 1200, 2, true, 2400},
                                         OfflinePayCase{"VideoTimesSeven", 1234.5, 7, true, 8641.5},
                                         OfflinePayCase{"NothingEarnedPaysNothing", 0, 4, true, 0}),
                         testing_support::CaseName{});

class Offers : public EconomyTest {
 protected:
  ShopDataModule& Shop() { return Module<ShopDataModule>(); }
  MergeLevelDataModule& Board() { return Module<MergeLevelDataModule>(); }
};

TEST_F(Offers, FreeGoldIsThePriceOfTheBestBuyableGunAndFollowsItsPurchases) {
  Board().SetMergeMaxLevel(9);
  ASSERT_EQ(Board().maxCloneLevel(), 5);
  // A best merge of 9 makes level 5 the best buyable gun. The offer is worked out from the current
  // price, so one more purchase of level 5 raises both together.
  const double before = Shop().GetBuyElementCost(5);
  EXPECT_DOUBLE_EQ(MetaOffers::FreeGold(Shop(), Board()), before);
  Shop().AddBuyElementTimes(5, 1);
  EXPECT_GT(MetaOffers::FreeGold(Shop(), Board()), before);
  EXPECT_DOUBLE_EQ(MetaOffers::FreeGold(Shop(), Board()), Shop().GetBuyElementCost(5));
}

TEST_F(Offers, ANewPlayerIsOfferedTheFirstGunsPrice) {
  EXPECT_DOUBLE_EQ(MetaOffers::FreeGold(Shop(), Board()), Shop().GetBuyElementCost(1));
}

TEST(EnergyOffer, CountsDownBelowTheCapAndSaysMaxAtOrAboveIt) {
  // The second argument is the seconds already waited out of 360: 100 leaves 260, shown as 4m 20s,
  // and 355 leaves 5, where the minutes are dropped. From 10 energy up the wait no longer matters.
  EXPECT_EQ(MetaOffers::EnergyText(3, 0), "6m  0s to add 1");
  EXPECT_EQ(MetaOffers::EnergyText(9, 355), "5s to add 1");
  EXPECT_EQ(MetaOffers::EnergyText(9, 100), "4m  20s to add 1");
  EXPECT_EQ(MetaOffers::EnergyText(10, 100), "strength max");
  EXPECT_EQ(MetaOffers::EnergyText(14, 0), "strength max");
}

TEST_F(Offers, TwoDoubleIncomePurchasesStackTo600Seconds) {
  Board().ChangeDoubleIncomeTime(core::DataConfig::DoubleIncomeTime);
  Board().ChangeDoubleIncomeTime(core::DataConfig::DoubleIncomeTime);
  EXPECT_EQ(Board().doubleIncomeTime(), 600);
  EXPECT_EQ(Board().DoubleIncomeTNum(), 5);
}

}  // namespace
