#pragma once
// How guns reach the board without the finger: a gun won in a gun box goes to the lowest
// free cell, first won first placed; a free drop goes to the lowest free cell at the drop
// level, or waits in the board's one-gun drop cache while the board is full. Both count as
// a purchase of their level.
#include <optional>

namespace economy {

class GameManager;
class MergeLevelDataModule;

struct PlacedGun {
  int cell = 0;
  int level = 0;
};

// Places the gun box's first gun and takes it out of the box; nothing when the box is
// empty or the board full (the box then waits).
std::optional<PlacedGun> PlaceGunBoxGun(MergeLevelDataModule& board, GameManager& game);

// Places a free drop (the grid holds it at once; the screen shows it when the box lands),
// or caches it when the board is full and places nothing.
std::optional<PlacedGun> PlaceDrop(MergeLevelDataModule& board);

}  // namespace economy
