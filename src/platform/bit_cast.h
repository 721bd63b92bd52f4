#pragma once
// The bits of one trivially copyable value read as another of the same size (std::bit_cast
// where the standard library lacks it).
#include <cstring>
#include <type_traits>

namespace platform {

template <class To, class From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast needs two types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "BitCast needs trivially copyable types");
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace platform
