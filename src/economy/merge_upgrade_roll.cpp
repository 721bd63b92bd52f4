/*
 * Decides from the two levels, one random draw and the running count of failures whether a merge
 * opens the offer.
 */
#include "economy/merge_upgrade_roll.h"

#include "core/data_config.h"
#include "platform/random.h"

namespace economy {

bool MergeUpgradeRoll::Check(int maxMergeLevel, int lvl, platform::Random& random) {
  if (maxMergeLevel < MinMaxMergeLevel || lvl > maxMergeLevel - BelowMaxOffset) return false;
  const int draw = random.Range(1, 11);
  if (draw > core::DataConfig::MergeUpgradeProbability) {
    ++CheckMergeUpgradeCount;
    // The 20th failure in a row already opens the offer: 19 returns false, 20 falls through to
    // true.
    if (CheckMergeUpgradeCount < FailsBeforeForced) return false;
  } else {
    CheckMergeUpgradeCount = 0;
  }
  return true;
}

}  // namespace economy
