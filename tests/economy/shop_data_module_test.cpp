/*
 * Pins how a gun's gold price follows from its table row and its purchase count. Tests swap in a
 * small gun table or run on the shipped one, buy through AddBuyElementTimes and read the price
 * back from the shop module. The count is kept in PlayerData and so survives a relaunch, while the
 * gun in use follows the level set in the merge level module.
 */
#include "economy/shop_data_module.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/custom_tools.h"
#include "core/event_names.h"
#include "economy/merge_level_data_module.h"
#include "economy_fixture.h"

namespace {

using core::EventNames;
using core::PlayerData;
using economy::ShopDataModule;
using economy_test::EconomyTest;
using economy_test::EventProbe;
using economy_test::Gun;
using economy_test::TableFile;
using economy_test::TablePath;

class ShopPricing : public EconomyTest {
 protected:
  ShopDataModule& Shop() { return Module<ShopDataModule>(); }
  // A test that skips this call runs on the shipped gun table.
  void UseGuns(const std::vector<economy_test::Row>& guns) {
    UseTables({{TablePath("Shop_Gun"), TableFile<config::Shop_Gun>(guns)}});
  }
};

TEST_F(ShopPricing, ThePriceGrowsLinearlyWithThePurchasesAfterTheFirst) {
  UseGuns({Gun(1, "4", "100", "5", 1.5f)});
  // The first purchase costs the base; after n purchases the price is base * scale * n, so 100 *
  // 1.5 * 1 = 150 and 100 * 1.5 * 2 = 300. The scale is not compounded.
  const double expected[] = {100, 150, 300, 450, 600, 750};
  for (int n = 0; n < static_cast<int>(std::size(expected)); ++n) {
    EXPECT_DOUBLE_EQ(Shop().GetBuyElementCost(1), expected[n]) << "after " << n << " purchases";
    Shop().AddBuyElementTimes(1, 1);
  }
}

TEST_F(ShopPricing, ShippedFirstGunStartsAtItsBaseAndGrowsByItsScale) {
  const config::Shop_Gun* gun = Shop().GetShopGun(1);
  ASSERT_NE(gun, nullptr);
  const double base = core::CustomTools::FromatDouble_string(gun->cost());
  EXPECT_DOUBLE_EQ(Shop().GetBuyElementCost(1), base);
  Shop().AddBuyElementTimes(1, 1);
  EXPECT_NEAR(Shop().GetBuyElementCost(1), base * gun->costScale(), base * 1e-6);
  Shop().AddBuyElementTimes(1, 2);
  // One purchase and then two more make a count of 3, hence the factor 3. The tolerance absorbs
  // the small error of a float scale.
  EXPECT_NEAR(Shop().GetBuyElementCost(1), 3 * base * gun->costScale(), base * 1e-6);
}

TEST_F(ShopPricing, ALevelNeverBoughtCostsItsBaseWhateverItsScale) {
  // With no purchases the scale is left out altogether, so a scale of 0 does not make the gun free
  // and 1000 does not make it dear.
  UseGuns({Gun(1, "1", "250", "5", 0.0f), Gun(2, "1", "250", "5", 1.5f), Gun(3, "1", "250", "5", 1000.0f),
           Gun(4, "1", "", "5", 2.0f)});
  for (int lvl = 1; lvl <= 3; ++lvl) EXPECT_DOUBLE_EQ(Shop().GetBuyElementCost(lvl), 250) << "level " << lvl;
  EXPECT_DOUBLE_EQ(Shop().GetBuyElementCost(4), 0) << "an empty cost is 0";
}

TEST_F(ShopPricing, DiamondPriceAndSellValueStayConstantHoweverOftenTheLevelIsBought) {
  UseGuns({Gun(1, "4", "100", "5", 1.5f), Gun(2, "9", "215", "12", 1.5f)});
  for (int n = 0; n < 6; ++n) {
    EXPECT_DOUBLE_EQ(Shop().GetBuyElementCostDiamon(2), 12) << "after " << n << " purchases";
    EXPECT_DOUBLE_EQ(Shop().GetElementPrice(2), 215) << "after " << n << " purchases";
    Shop().AddBuyElementTimes(2, 1);
  }
  // Only the gold price follows the count: after six purchases it is 215 * 1.5 * 6 = 1935, while
  // the sell value is still 215.
  EXPECT_GT(Shop().GetBuyElementCost(2), 215);
}

struct WholeGoldCase {
  const char* name;
  const char* cost;
  float costScale;
  int purchases;
  double price;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class WholeGoldPrice : public ShopPricing, public testing::WithParamInterface<WholeGoldCase> {};

TEST_P(WholeGoldPrice, APriceIsTheWholeGoldShownForIt) {
  const WholeGoldCase& c = GetParam();
  UseGuns({Gun(1, "4", c.cost, "5", c.costScale)});
  Shop().AddBuyElementTimes(1, c.purchases);
  EXPECT_EQ(Shop().GetBuyElementCost(1), c.price);
}

// Rounding comes after the multiplication and also applies to an unbought gun, where the base
// itself is rounded. The 12.5 row settles the rule for halves: rounding to even would give 12,
// whereas 7.5 becomes 8 under either rule.
INSTANTIATE_TEST_SUITE_P(Shop, WholeGoldPrice,
                         testing::Values(
                             // 1.1f widened is 1.100000024: 110.0000024 would be dearer than the 110 shown.
                             WholeGoldCase{"FloatScaleJustAboveTheShownFigure", "100", 1.1f, 1, 110},
                             WholeGoldCase{"FloatScaleAfterThreePurchases", "100", 1.1f, 3, 330},
                             WholeGoldCase{"FloatScaleJustAboveAHalf", "215", 1.1f, 1, 237},  // 236.5000051
                             WholeGoldCase{"HalfRoundsAwayFromZero", "5", 1.5f, 1, 8},        // 7.5
                             WholeGoldCase{"FractionalBaseRoundsUpFromAHalf", "12.5", 1.5f, 0, 13},
                             WholeGoldCase{"FractionalBaseRoundsDownBelowAHalf", "12.4", 1.5f, 0, 12}),
                         [](const testing::TestParamInfo<WholeGoldCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ShopPricing, PricesBeyondTheIntRangeAreExactWithinADoublesMantissa) {
  // 9007199254740992 is 2^53, up to which a double holds each whole number exactly, and 4294967296
  // is 2^32, too large for a 32-bit int. The second gun reaches 3000000000 * 2 * 3 = 18000000000.
  UseGuns({Gun(1, "1", "9007199254740992", "4294967296", 1.5f), Gun(2, "1", "3000000000", "1", 2.0f)});
  EXPECT_EQ(Shop().GetBuyElementCost(1), 9007199254740992.0);
  EXPECT_EQ(Shop().GetElementPrice(1), 9007199254740992.0);
  EXPECT_EQ(Shop().GetBuyElementCostDiamon(1), 4294967296.0);
  Shop().AddBuyElementTimes(2, 3);
  EXPECT_EQ(Shop().GetBuyElementCost(2), 18000000000.0);
}

TEST_F(ShopPricing, PurchasesAreStoredAnnouncedAndReadBackAfterARelaunch) {
  UseGuns({Gun(1, "4"), Gun(2, "9"), Gun(3, "19", "400", "5", 1.5f)});
  EventProbe changed(EventNames::OnChangeBuyElementTimes);
  Shop().AddBuyElementTimes(3, 2);
  Shop().AddBuyElementTimes(3, 1);
  EXPECT_EQ(Shop().GetBuyElementTimes(3), 3);
  EXPECT_EQ(PlayerData::GetInt("BuyElementTimes_3", -1), 3);
  ASSERT_EQ(changed.data.size(), 2u);
  // The event carries the level, not the count: after the first call the count is 2, yet the value
  // is 3.
  EXPECT_EQ(changed.data[0].As<int>(), 3);

  Relaunch();
  EXPECT_EQ(Shop().GetBuyElementTimes(3), 3);
  EXPECT_EQ(Shop().GetBuyElementTimes(1), 0);
  EXPECT_DOUBLE_EQ(Shop().GetBuyElementCost(3), 400 * 1.5 * 3);
}

TEST_F(ShopPricing, TheGunTableGivesRowsTheMergeCapAndTheBattleGun) {
  UseGuns({Gun(1, "4"), Gun(2, "9"), Gun(3, "19")});
  EXPECT_EQ(Shop().maxCanMergeLevel(), 3);
  ASSERT_EQ(Shop().GetAllGuns().size(), 3u);
  EXPECT_EQ(Shop().GetAllGuns()[2].ID(), 3);
  // A missing row gives null here, whereas a price query falls back to the nearest row.
  EXPECT_EQ(Shop().GetShopGun(4), nullptr);
  ASSERT_NE(Shop().GetCurUse(), nullptr);
  EXPECT_EQ(Shop().GetCurUse()->ID(), 1);
  Module<economy::MergeLevelDataModule>().SetCurUseLevel(2);
  EXPECT_EQ(Shop().GetCurUse()->ID(), 2);
}

TEST_F(ShopPricing, TheShippedTableCapsMergingAtItsRowCount) {
  EXPECT_EQ(Shop().maxCanMergeLevel(), static_cast<int>(Shop().GetAllGuns().size()));
  EXPECT_GT(Shop().maxCanMergeLevel(), 1);
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 0u);
}

TEST_F(ShopPricing, AskingThePriceOfALevelWithoutARowGivesTheNearestRowsPriceWithOneError) {
  // Bad stored or shipped data, not a programming mistake: no build stops on it.
  UseGuns({Gun(1, "4")});
  EXPECT_EQ(Shop().GetBuyElementCost(2), Shop().GetBuyElementCost(1));
  // Only the query for level 2 logs; level 1 has its own row and is priced silently.
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "gun level 2"));
}

}  // namespace
