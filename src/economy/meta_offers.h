#pragma once
// What the board's offer popups offer and pay, apart from the screens that show them.
#include <string>

namespace platform {
class Random;
}

namespace economy {

class MergeLevelDataModule;
class ShopDataModule;

struct MetaOffers {
  static constexpr int OfflineMinMultiplier = 2;
  static constexpr int OfflineMaxMultiplier = 7;  // inclusive
  static constexpr int EnergyReward = 5;
  static constexpr const char* EnergyFullText = "strength max";
  static constexpr const char* EnergyCountdownSuffix = " to add 1";

  // Free gold: one purchase of the best gun the buy button can offer, at its price now.
  static double FreeGold(const ShopDataModule& shop, const MergeLevelDataModule& board);
  // The video's multiplier of the offline gold, drawn once per offer.
  static int DrawOfflineMultiplier(platform::Random& random);
  // The offline gold paid: the plain sum, or the sum times the multiplier after a video.
  static double OfflinePay(double total, int adP, bool watchedVideo) { return watchedVideo ? total * adP : total; }
  // The energy popup's line: the time to the next point below the cap, else "strength max".
  static std::string EnergyText(double energy, int runEnergyTime);
};

}  // namespace economy
