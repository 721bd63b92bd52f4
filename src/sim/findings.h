#pragma once
// What a run's curves say: when each gun and mission level was first reached, the longest
// stretch with nothing affordable, and the walls a designer must look at.
#include <string>
#include <utility>
#include <vector>

#include "sim/timeline.h"

namespace sim {

struct BattleRecord {
  double time = 0;  // simulated seconds when the result showed
  int level = 0;
  bool won = false;
  int gunLevel = 0;  // the highest gun at that moment
};

struct WallRules {
  int firstLevels = 10;               // levels that must all be winnable
  int lossesForWall = 6;              // losses in a row on one level that make it a wall
  double incomeWindowSeconds = 1800;  // played time without a rise in income that is a wall
};

struct Wall {
  double time = 0;
  std::string what;
};

// Levels among the first ones lost `lossesForWall` times in a row, and the first stretch of
// played time in which the board's income did not rise (once the highest gun is merged the
// road has ended: no wall); each named with its time.
std::vector<Wall> FindWalls(const std::vector<Row>& rows, const std::vector<BattleRecord>& battles,
                            const WallRules& rules);

// (value, first time it was reached) for every value from the first row's to the last's,
// of a figure that only grows.
std::vector<std::pair<int, double>> FirstReached(const std::vector<Row>& rows, int Row::*figure);

// The longest run of rows marked in `flags` (a row stands for the minute before it): its
// start time and length in seconds; length 0 when none.
struct Stretch {
  double start = 0;
  double length = 0;
};
Stretch LongestStretch(const std::vector<Row>& rows, const std::vector<bool>& flags);

// "HH:MM:SS" with as many hours as needed.
std::string Clock(double seconds);

}  // namespace sim
