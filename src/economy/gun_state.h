#pragma once
#include <cstdint>

namespace economy {

// How a gun level can be obtained at the moment.
enum class GunState : std::int32_t { Gold = 0, Video = 1, Diamon = 2, Lock = 3 };

}  // namespace economy
