#pragma once
// Gun prices from the gun table, by gun level. The gold price grows with the purchases of
// that level (base, then base x costScale x purchases); the diamond price and the sell
// value never change. Purchases are written through under "BuyElementTimes_" + level.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "config/models.h"
#include "core/data_module.h"

namespace economy {

class ShopDataModule : public core::DataModule {
 public:
  void Init() override;

  const std::vector<config::Shop_Gun>& GetAllGuns() const;
  const config::Shop_Gun* GetShopGun(int lvl) const;
  // The row of the battle gun, or null when its level has no row.
  const config::Shop_Gun* GetCurUse() const;

  int GetBuyElementTimes(int lvl) const;
  // Prices are asked for levels 1..maxCanMergeLevel. Another level comes from bad stored or
  // shipped data: one error for the level and the nearest row's price; with no rows at all,
  // a price nobody can pay.
  // Whole gold, rounded half away from zero as the amount is shown.
  double GetBuyElementCost(int lvl) const;
  double GetBuyElementCostDiamon(int lvl) const;
  double GetElementPrice(int lvl) const;
  void AddBuyElementTimes(int lvl, int num);

  // The highest gun level: two guns of this level do not merge.
  int maxCanMergeLevel() const { return maxCanMergeLevel_; }

 private:
  const config::Shop_Gun* PricedRow(int lvl) const;

  std::shared_ptr<const config::Shop_GunModel> table_;
  std::map<int, const config::Shop_Gun*> gunDic_;
  std::map<int, int> buyElementTimes_;
  int maxCanMergeLevel_ = 1;
  mutable std::set<int> reportedLevels_;  // levels without a row, said once each
};

}  // namespace economy
