#pragma once
// What letting go of a dragged gun does. Over the delete bin it is sold for its level's
// base cost; over another free cell it moves (empty cell), swaps (another level) or
// merges (the same level, below the highest); anywhere else, or at the highest level onto
// its twin, it goes back where it was.
#include <optional>

namespace economy {

class MergeLevelDataModule;
class ShopDataModule;

enum class ReleaseOutcome { Return, Move, Swap, Merge, Sell };

// `targetLevel` is the level of the cell the gun was let go over (0 = empty), or nothing
// when that is no cell, the dragged cell itself or a busy cell.
ReleaseOutcome DecideRelease(int draggedLevel, std::optional<int> targetLevel, bool overDeleteBin,
                             int maxCanMergeLevel);

struct BoardRelease {
  ReleaseOutcome outcome = ReleaseOutcome::Return;
  int fromLevel = 0;   // the dragged cell's level afterwards
  int toLevel = 0;     // the target cell's level afterwards
  double soldFor = 0;  // the gold a sale paid
};

// Decides and carries out the release of the gun of cell `from` over cell `onto` (nothing:
// no usable cell): writes the cells, and for a sale pays the gold (no reward popup).
BoardRelease ReleaseGun(MergeLevelDataModule& board, const ShopDataModule& shop, int from, std::optional<int> onto,
                        bool overDeleteBin);

}  // namespace economy
