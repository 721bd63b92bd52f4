#pragma once
// Merging two equal guns on the board, the one way both the finger and auto-merge do it:
// the source cell is emptied first, then the target takes the next level, so every event
// the second write raises (a new best gun among them) sees the board as it ends up.
namespace economy {

class MergeLevelDataModule;

// Whether guns of `level` may merge at all: the highest level of the gun table does not.
bool CanMergeLevel(int level, int maxCanMergeLevel);

// Merges the gun of cell `from` into the equal gun of cell `into`; returns the new level.
// The caller has checked that both hold the same mergeable level.
int MergeGuns(MergeLevelDataModule& board, int from, int into);

}  // namespace economy
