/*
 * Prices guns from the table rows and the stored purchase counts. Init has to run first, as it
 * fills the level-to-row map, the counts and the top level that the lookups read. The gold price,
 * the diamond price and the sell value each get their row from PricedRow, which falls back to a
 * neighbour when the level has none, and then parse the amount from that row's text.
 * AddBuyElementTimes changes the count from which the next gold price is worked out.
 */
#include "economy/shop_data_module.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/custom_tools.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/player_data.h"
#include "economy/game_tables.h"
#include "economy/merge_level_data_module.h"
#include "platform/log.h"

namespace economy {

namespace {

std::string BuyTimesKey(int lvl) { return "BuyElementTimes_" + std::to_string(lvl); }

using core::CustomTools;

}  // namespace

void ShopDataModule::Init() {
  table_ = GameTables::localDataManager().GetShop_GunModelInstance();
  // The map holds plain pointers into the table's rows; table_ keeps the shared table alive for as
  // long as they are used.
  for (const config::Shop_Gun& gun : table_->GetAllElements()) gunDic_[gun.ID()] = &gun;  // a later duplicate wins
  // The number of distinct IDs serves as the top level, which relies on IDs running from 1 without
  // gaps.
  const int count = static_cast<int>(gunDic_.size());
  for (int lvl = 1; lvl <= count; ++lvl) buyElementTimes_[lvl] = core::PlayerData::GetInt(BuyTimesKey(lvl), 0);
  maxCanMergeLevel_ = count;
}

const std::vector<config::Shop_Gun>& ShopDataModule::GetAllGuns() const {
  // An empty list that outlives the call, so a reference can be returned even before Init has set
  // table_.
  static const std::vector<config::Shop_Gun> none;
  return table_ ? table_->GetAllElements() : none;
}

const config::Shop_Gun* ShopDataModule::GetShopGun(int lvl) const {
  auto found = gunDic_.find(lvl);
  return found == gunDic_.end() ? nullptr : found->second;
}

const config::Shop_Gun* ShopDataModule::GetCurUse() const {
  return GetShopGun(core::DataManager::Instance().GetDataModule<MergeLevelDataModule>().curUseGunLevel());
}

int ShopDataModule::GetBuyElementTimes(int lvl) const {
  auto found = buyElementTimes_.find(lvl);
  return found == buyElementTimes_.end() ? 0 : found->second;
}

const config::Shop_Gun* ShopDataModule::PricedRow(int lvl) const {
  if (const config::Shop_Gun* row = GetShopGun(lvl)) return row;
  // Bad stored or shipped data (a level past the table, an empty table): the nearest row
  // prices it, and the fault is said once per level.
  const config::Shop_Gun* nearest = nullptr;
  // Past either end of the table the closest end row is used: the first below the lowest ID, else
  // the last.
  if (!gunDic_.empty()) nearest = lvl < gunDic_.begin()->first ? gunDic_.begin()->second : gunDic_.rbegin()->second;
  auto below = gunDic_.lower_bound(lvl);
  // In a gap the closer neighbour wins and a tie goes to the lower one: with rows 3 and 6, level 4
  // takes row 3 (1 <= 2) and level 5 takes row 6 (2 > 1).
  if (below != gunDic_.begin() && below != gunDic_.end()) {
    auto above = below;
    --below;
    nearest = lvl - below->first <= above->first - lvl ? below->second : above->second;
  }
  if (reportedLevels_.insert(lvl).second)
    platform::Log::Error("ShopDataModule: no Shop_Gun row for gun level " + std::to_string(lvl) +
                         (nearest ? "; priced as level " + std::to_string(nearest->ID()) : "; the table is empty"));
  return nearest;
}

double ShopDataModule::GetBuyElementCost(int lvl) const {
  const config::Shop_Gun* row = PricedRow(lvl);
  if (!row) return std::numeric_limits<double>::max();
  const double base = CustomTools::FromatDouble_string(row->cost());
  const int n = GetBuyElementTimes(lvl);
  // With base 100 and scale 1.1, counts of 0, 1 and 2 give 100, 110 and 220. The zero case is
  // separate because multiplying by n would make the first gun free.
  const double price = n == 0 ? base : base * static_cast<double>(row->costScale()) * n;
  // Whole gold, rounded as the display rounds, so the figure shown is the one compared and
  // paid: the float scale widened to double makes 110 into 110.0000024.
  return std::round(price);
}

double ShopDataModule::GetBuyElementCostDiamon(int lvl) const {
  const config::Shop_Gun* row = PricedRow(lvl);
  return row ? CustomTools::FromatDouble_string(row->diamondcost()) : std::numeric_limits<double>::max();
}

double ShopDataModule::GetElementPrice(int lvl) const {
  const config::Shop_Gun* row = PricedRow(lvl);
  return row ? CustomTools::FromatDouble_string(row->cost()) : 0;
}

void ShopDataModule::AddBuyElementTimes(int lvl, int num) {
  int& times = buyElementTimes_[lvl];
  times += num;
  core::PlayerData::SetInt(BuyTimesKey(lvl), times);
  // Raised after the count is stored, so a listener that asks for the price gets the new one.
  core::EventManager::Call(core::EventNames::OnChangeBuyElementTimes, lvl);
}

}  // namespace economy
