#pragma once
#include <cstdint>

namespace core {

// BattleEnd is declared and never entered.
enum class GameState : std::int32_t { Idle = 0, Start = 1, Merge = 2, Battle = 3, BattleEnd = 4 };

}  // namespace core
