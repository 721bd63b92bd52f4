#include "platform/random.h"

namespace platform {

// PCG32: small, fast and the same sequence on every machine for a seed.
void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  Next();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  Next();
}

std::uint32_t Random::Next() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Lemire's multiply-shift: unbiased enough for game draws, no division.
  auto r = static_cast<std::uint64_t>(Next()) * span >> 32;
  return static_cast<int>(a + static_cast<std::int64_t>(r));
}

float Random::Value() { return static_cast<float>(Next() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

}  // namespace platform
