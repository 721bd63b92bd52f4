#pragma once
// Which gun the board's buy button offers: among the buyable levels it considers, the
// affordable one that pays back fastest (the smallest price per gold a second), the lower
// level on a tie; the highest considered level when none is affordable.
#include "core/data_config.h"

namespace economy {

class ShopDataModule;

struct CloneLevelRange {
  int lowest;
  int highest;
};

// The levels considered: from maxCloneLevel - CloneBtnShowLevelMaxOffset (1 when that is
// below 2) up to maxCloneLevel.
inline CloneLevelRange CloneCandidates(int maxCloneLevel) {
  int lowest = maxCloneLevel - core::DataConfig::CloneBtnShowLevelMaxOffset;
  return {lowest < 2 ? 1 : lowest, maxCloneLevel};
}

// `price(lvl)` is the next purchase's gold price, `secGold(lvl)` the level's gold a second.
template <class Price, class SecGold>
int ChooseCloneLevel(int maxCloneLevel, double gold, Price&& price, SecGold&& secGold) {
  const CloneLevelRange range = CloneCandidates(maxCloneLevel);
  int best = 0;
  double bestRatio = 0;
  for (int lvl = range.lowest; lvl <= range.highest; ++lvl) {
    const double cost = price(lvl);
    if (cost > gold) continue;
    const double ratio = cost / secGold(lvl);
    if (best == 0 || ratio < bestRatio) {
      best = lvl;
      bestRatio = ratio;
    }
  }
  return best == 0 ? range.highest : best;
}

// The same on the shop's next prices and the gun table's gold a second.
int ChooseCloneLevel(const ShopDataModule& shop, int maxCloneLevel, double gold);

}  // namespace economy
