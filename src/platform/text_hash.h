#pragma once
// A hash of text keys that lets a map of std::string be searched with a std::string_view
// (with std::equal_to<>), so a look-up by a view or a literal makes no copy of the key.
#include <cstddef>
#include <functional>
#include <string_view>

namespace platform {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

}  // namespace platform
