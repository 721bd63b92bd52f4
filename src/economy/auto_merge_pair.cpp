/*
 * Picks the next pair to merge in a nested scan over the cells, keeping the best pair found so
 * far.
 */
#include "economy/auto_merge_pair.h"

#include <cassert>

#include "economy/board_merge.h"

namespace economy {

std::optional<AutoMergePair> NextAutoMergePair(std::span<const int> levels, std::span<const bool> available,
                                               int maxCanMergeLevel) {
  assert(levels.size() == available.size() && "one availability per cell");
  std::optional<AutoMergePair> best;
  for (std::size_t a = 0; a < levels.size(); ++a) {
    const int level = levels[a];
    // Only a strictly lower level replaces the pair, so ties keep the earlier cell. With a maximum
    // above 3, levels 3, 2, 3, 2 first give cells 1 and 3, then cells 2 and 4.
    if (!available[a] || !CanMergeLevel(level, maxCanMergeLevel) || (best && level >= best->level)) continue;
    for (std::size_t b = a + 1; b < levels.size(); ++b) {
      if (!available[b] || levels[b] != level) continue;
      best = AutoMergePair{static_cast<int>(a) + 1, static_cast<int>(b) + 1, level};
      break;
    }
  }
  return best;
}

}  // namespace economy
