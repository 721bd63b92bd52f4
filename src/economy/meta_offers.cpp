/*
 * Works out the offers' figures from the shop, the board, the config and a random draw, keeping no
 * state of its own.
 */
#include "economy/meta_offers.h"

#include "core/data_config.h"
#include "core/game_tools.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "platform/random.h"

namespace economy {

double MetaOffers::FreeGold(const ShopDataModule& shop, const MergeLevelDataModule& board) {
  return shop.GetBuyElementCost(board.maxCloneLevel());
}

int MetaOffers::DrawOfflineMultiplier(platform::Random& random) {
  // Range leaves out its upper bound, so the + 1 lets 7 be drawn.
  return random.Range(OfflineMinMultiplier, OfflineMaxMultiplier + 1);
}

std::string MetaOffers::EnergyText(double energy, int runEnergyTime) {
  if (energy >= core::DataConfig::MaxEnergyNum) return EnergyFullText;
  // The time already run is taken off the interval, so the text counts down as runEnergyTime
  // grows.
  return core::GameTools::TimeToString(core::DataConfig::EnergyRecoveryInteral - runEnergyTime) + EnergyCountdownSuffix;
}

}  // namespace economy
