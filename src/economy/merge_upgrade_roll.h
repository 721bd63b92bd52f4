#pragma once
// The chance that a merge opens the merge-upgrade offer. Only merges well below the best
// gun take part (the board's best level at least 7, the new level at most best - 4). Each
// takes part in a draw of 1..10 that succeeds at MergeUpgradeProbability or below; failed
// draws in a row are counted, and from the 20th on every eligible merge opens the offer
// until a draw succeeds, which alone sets the count back to 0.
namespace platform {
class Random;
}

namespace economy {

class MergeUpgradeRoll {
 public:
  static constexpr int MinMaxMergeLevel = 7;
  static constexpr int BelowMaxOffset = 4;
  static constexpr int FailsBeforeForced = 20;

  // `lvl` is the level the merge created. True when the offer opens.
  bool Check(int maxMergeLevel, int lvl, platform::Random& random);

  int CheckMergeUpgradeCount = 0;
};

}  // namespace economy
