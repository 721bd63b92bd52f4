/*
 * Holds the rule for which levels merge and the two cell writes that carry a merge out.
 */
#include "economy/board_merge.h"

#include <cassert>

#include "economy/merge_level_data_module.h"

namespace economy {

// Level 0 is an empty cell. With a maximum of 5, levels 1 to 4 merge.
bool CanMergeLevel(int level, int maxCanMergeLevel) { return level > 0 && level < maxCanMergeLevel; }

int MergeGuns(MergeLevelDataModule& board, int from, int into) {
  const int level = board.GetElementLevelGrid(from);
  // The cells must differ, or the second write would raise a gun without using one up.
  assert(from != into && level > 0 && board.GetElementLevelGrid(into) == level && "merge two equal guns of two cells");
  board.SetElementLevelGrid(from, 0);
  board.SetElementLevelGrid(into, level + 1);
  return level + 1;
}

}  // namespace economy
