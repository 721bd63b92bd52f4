/*
 * Puts waiting or dropped guns into the board's lowest free cell, where cell number 0 means that
 * none is free.
 */
#include "economy/board_fill.h"

#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"

namespace economy {

std::optional<PlacedGun> PlaceGunBoxGun(MergeLevelDataModule& board, GameManager& game) {
  if (game.gunBox().empty()) return std::nullopt;
  const int cell = board.GetEmptyGirdIndex();
  if (cell == 0) return std::nullopt;
  // Read before TakeGunBox removes it; the box is only shortened once the gun has its cell.
  const int level = game.gunBox().front();
  board.CloneElement(cell, level);
  game.TakeGunBox();
  return PlacedGun{cell, level};
}

std::optional<PlacedGun> PlaceDrop(MergeLevelDataModule& board) {
  const int cell = board.GetEmptyGirdIndex();
  if (cell == 0) {
    board.DropGunCacheCount(board.DropGunCacheCount() + 1);
    return std::nullopt;
  }
  // The level is chosen only when a cell is free; a cached drop is kept as a count without a
  // level.
  const int level = board.GetDropElementLvl();
  board.CloneElement(cell, level);
  return PlacedGun{cell, level};
}

}  // namespace economy
