/*
 * Feeds the template chooser with the shop's prices and the gun table's income.
 */
#include "economy/clone_level_choice.h"

#include "core/custom_tools.h"
#include "economy/shop_data_module.h"

namespace economy {

int ChooseCloneLevel(const ShopDataModule& shop, int maxCloneLevel, double gold) {
  return ChooseCloneLevel(
      maxCloneLevel, gold, [&](int lvl) { return shop.GetBuyElementCost(lvl); },
      [&](int lvl) {
        const config::Shop_Gun* row = shop.GetShopGun(lvl);
        // A missing row counts as no income, so a positive price gives an infinite ratio and loses
        // to a level with a finite one.
        return row ? core::CustomTools::FromatDouble_string(row->secGold()) : 0.0;
      });
}

}  // namespace economy
