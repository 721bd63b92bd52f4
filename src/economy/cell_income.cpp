/*
 * Times a cell's payouts and works out their gold. The caller keeps the open flag and the yield
 * time between calls.
 */
#include "economy/cell_income.h"

#include "core/custom_tools.h"
#include "economy/shop_data_module.h"

namespace economy {

float NextIncomeWait(bool& isOpen, float& yieldTime) {
  float waitTime = IncomeInterval;
  if (isOpen) {
    isOpen = false;
    // With a yield time of 0.2 the first wait is 3.2 s and the next cell's yield time is 0.5;
    // later waits are 3 s.
    waitTime += yieldTime;
    yieldTime += YieldStep;
    if (yieldTime > MaxYieldTime) yieldTime = FirstYieldTime;
  }
  return waitTime;
}

double CellPayout(double secGold, float waitTime, int doubleIncomeFactor) {
  // The cast drops the fraction: 10 gold a second over 3.2 s at factor 2 pays 60.
  return secGold * static_cast<int>(waitTime) * doubleIncomeFactor;
}

std::optional<double> CellPayout(const ShopDataModule& shop, int level, float waitTime, int doubleIncomeFactor) {
  const config::Shop_Gun* row = shop.GetShopGun(level);
  if (!row) return std::nullopt;
  return CellPayout(core::CustomTools::FromatDouble_string(row->secGold()), waitTime, doubleIncomeFactor);
}

}  // namespace economy
