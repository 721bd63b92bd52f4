#pragma once
// A seedable random source with the engine's ranges: Range(int a, int b) excludes b,
// Range(float a, float b) includes both ends, Value() lies in [0, 1].
#include <cstdint>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);

  int Range(int a, int b);        // a <= r < b; a when b <= a
  float Range(float a, float b);  // a <= r <= b
  float Value();                  // 0 <= r <= 1
  std::uint32_t Next();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace platform
