#pragma once
// The ease formulas themselves, one function per ease, inline: a tween's frame calls the one
// its ease names with no switch and no call on the way (see Tween's steps). Evaluate (ease.h)
// is the same formulas picked at run time.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/bit_cast.h"
#include "platform/lanes.h"
#include "platform/math.h"
#include "platform/motion/ease.h"

namespace platform {

inline constexpr std::size_t EaseCount = static_cast<std::size_t>(Ease::InOutBounce) + 1;

namespace curves {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float BackC1 = 1.70158f;
inline constexpr float BackC2 = BackC1 * 1.525f;
inline constexpr float BackC3 = BackC1 + 1.0f;
// The elastic eases' waves, in turns: a period of 0.3 (in, out) and 0.45 (in-out) in t.
inline constexpr float ElasticTurnsPerT = 10.0f / 3.0f;
inline constexpr float ElasticInOutTurnsPerT = 20.0f / 4.5f;

// Powers by multiplication: a frame of eases runs for every tween, and pow is slow.
constexpr float Square(float x) { return x * x; }
constexpr float Cube(float x) { return x * x * x; }

// Adding then taking away 1.5 * 2^23 rounds a float of magnitude below 2^22 to the nearest
// whole number, and leaves that number in the low bits of the sum: no conversion to int and
// back, whose false dependency on the destination register would chain frame on frame.
inline constexpr float RoundingShift = 12582912.0f;

// 2^exponent * sin(2 pi turns), the elastic eases' decaying wave, branch-free and both
// polynomials in one go. The library's sine reduces any argument the careful, slow way; these
// eases run for every tween every frame over a few turns at most, with exponents from -11 to 0.
//  - The wave: the whole turns drop out, and on the half turn p left,
//    sin 2 pi p = cos 2 pi (|p| - 1/4) signed as p: the quarter-turn cosine of
//    SinCosOfQuarterTurn, in (|p| - 1/4)^2.
//  - The decay: 2^k from the exponent bits, exactly, times 2^f (|f| <= 1/2) from a
//    polynomial in f ln 2 fitted to it within 1e-7 of its value.
inline float DecayedWave(float exponent, float turns) {
  static constexpr Lanes Terms[6] = {
      {1.0f, 1.0f},
      {-19.739181518554688f, 0.9999997019767761f},
      {64.93521881103516f, 0.4999915063381195f},
      {-85.2540054321289f, 0.1666763573884964f},
      {56.34061050415039f, 0.041897933930158615f},
      {0.0f, 0.008290315978229046f},
  };
  const Lanes z{turns, exponent};
  const Lanes shifted = z + RoundingShift;
  const Lanes part = z - (shifted - RoundingShift);  // lane 0: -1/2 to 1/2, lane 1: f
  const float q = std::abs(part[0]) - 0.25f;
  // 2^k takes the wave's sign (p's) in its sign bit, off the way the value waits on.
  const std::int32_t k = BitCast<std::int32_t>(shifted[1]) - BitCast<std::int32_t>(RoundingShift);
  const std::uint32_t sign = BitCast<std::uint32_t>(part[0]) & 0x80000000u;
  const float scale = BitCast<float>(static_cast<std::uint32_t>((k + 127) << 23) | sign);
  // Both series in Estrin's pairs, the decay's lane scaled by 2^k (exact: a power of two)
  // in the parts ready early, so the value waits on one multiplication less.
  const Lanes x{q * q, part[1] * 0.693147181f};
  const Lanes x2 = x * x;
  const Lanes scaled{1.0f, scale, 1.0f, 1.0f};
  const Lanes low = (Terms[0] + Terms[1] * x) * scaled;
  const Lanes high = (Terms[2] + Terms[3] * x) + x2 * (Terms[4] + Terms[5] * x);
  const Lanes sums = low + (x2 * scaled) * high;
  return sums[0] * sums[1];
}

inline float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// The formula of ease E for t inside (0, 1).
template <Ease E>
inline float Inside(float t) {
  if constexpr (E == Ease::Linear) return t;
  // The sine eases run over a quarter turn; (1 - cos(pi t)) / 2 is sin^2(pi t / 2).
  else if constexpr (E == Ease::InSine) return 1.0f - SinCosOfQuarterTurn(t * Pi / 2.0f).cos;
  else if constexpr (E == Ease::OutSine) return SinCosOfQuarterTurn(t * Pi / 2.0f).sin;
  else if constexpr (E == Ease::InOutSine) return Square(SinCosOfQuarterTurn(t * Pi / 2.0f).sin);
  else if constexpr (E == Ease::InQuad) return t * t;
  else if constexpr (E == Ease::OutQuad) return 1.0f - (1.0f - t) * (1.0f - t);
  else if constexpr (E == Ease::InOutQuad) return t < 0.5f ? 2.0f * t * t : 1.0f - Square(-2.0f * t + 2.0f) / 2.0f;
  else if constexpr (E == Ease::InCubic) return t * t * t;
  else if constexpr (E == Ease::OutCubic) return 1.0f - Cube(1.0f - t);
  else if constexpr (E == Ease::InOutCubic) return t < 0.5f ? 4.0f * t * t * t : 1.0f - Cube(-2.0f * t + 2.0f) / 2.0f;
  else if constexpr (E == Ease::InBack) return BackC3 * t * t * t - BackC1 * t * t;
  else if constexpr (E == Ease::OutBack) return 1.0f + BackC3 * Cube(t - 1.0f) + BackC1 * Square(t - 1.0f);
  else if constexpr (E == Ease::InOutBack)
    return t < 0.5f ? (Square(2.0f * t) * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) / 2.0f
                    : (Square(2.0f * t - 2.0f) * ((BackC2 + 1.0f) * (t * 2.0f - 2.0f) + BackC2) + 2.0f) / 2.0f;
  else if constexpr (E == Ease::InElastic) return -DecayedWave(10.0f * t - 10.0f, (t - 1.075f) * ElasticTurnsPerT);
  else if constexpr (E == Ease::OutElastic) return DecayedWave(-10.0f * t, (t - 0.075f) * ElasticTurnsPerT) + 1.0f;
  else if constexpr (E == Ease::InOutElastic)
    // Halved by one less in the exponent.
    return t < 0.5f ? -DecayedWave(20.0f * t - 11.0f, (t - 0.55625f) * ElasticInOutTurnsPerT)
                    : DecayedWave(9.0f - 20.0f * t, (t - 0.55625f) * ElasticInOutTurnsPerT) + 1.0f;
  else if constexpr (E == Ease::InBounce) return 1.0f - OutBounce(1.0f - t);
  else if constexpr (E == Ease::OutBounce) return OutBounce(t);
  else if constexpr (E == Ease::InOutBounce)
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  else
    static_assert(E != E, "an ease without a formula");
}

}  // namespace curves

// Evaluate(E, t) for an ease known where it is called.
template <Ease E>
inline float EaseAt(float t) {
  // The ends are exact for every ease, so a finished tween lands on its end value. One
  // comparison of the bits less one finds both, as only floats inside (0, 1) lie below 1's.
  if (BitCast<std::uint32_t>(t) - 1u >= BitCast<std::uint32_t>(1.0f) - 1u) [[unlikely]] {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
  }
  return curves::Inside<E>(t);
}

}  // namespace platform
