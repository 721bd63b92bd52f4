#pragma once
// Which two guns auto-merge next: the lowest level held by at least two available cells
// (not empty, not at the highest level, not dragged or busy), and of that level the
// lowest-numbered cell and the next one. The second flies into the first.
#include <optional>
#include <span>

namespace economy {

struct AutoMergePair {
  int first = 0;   // cell number 1..12: the gun that stays and rises a level
  int second = 0;  // cell number: the gun that flies into `first` and empties its cell
  int level = 0;   // the level both hold
};

// `levels[i]` and `available[i]` describe cell i + 1.
std::optional<AutoMergePair> NextAutoMergePair(std::span<const int> levels, std::span<const bool> available,
                                               int maxCanMergeLevel);

}  // namespace economy
