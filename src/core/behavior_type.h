#pragma once
#include <cstdint>

namespace core {

// An enemy's speed class.
enum class BehaviorType : std::int32_t { Idle = 0, Walk = 1, Run = 2 };

}  // namespace core
