#pragma once
// A merge board screen for the renderer's tests and benchmark, from
// tests/support/sample_board.json: background, header with gold, income bar, a 3 x 4 grid
// of cells, a radial cool-down dial and the buy button. Cell i (0 first) shows the gun of
// levels[i], or nothing for 0.
#include <array>

namespace platform {
class Engine;
class Node;
}  // namespace platform

namespace testing_support {

using BoardLevels = std::array<int, 12>;

platform::Node* BuildSampleBoard(platform::Engine& engine, const BoardLevels& levels);

}  // namespace testing_support
