#pragma once
// The ease formulas themselves, one function per ease, inline: a tween's frame calls the one
// its ease names with no switch and no call on the way (see Tween's steps). Evaluate (ease.h)
// is the same formulas picked at run time.
#include <cstddef>
#include <cstdint>

#include "platform/bit_cast.h"
#include "platform/math.h"
#include "platform/motion/ease.h"
#include "platform/motion/ease_pieces.h"

namespace platform {

inline constexpr std::size_t EaseCount = static_cast<std::size_t>(Ease::InOutBounce) + 1;

namespace curves {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float BackC1 = 1.70158f;
inline constexpr float BackC2 = BackC1 * 1.525f;
inline constexpr float BackC3 = BackC1 + 1.0f;
// Powers by multiplication: a frame of eases runs for every tween, and pow is slow.
constexpr float Square(float x) { return x * x; }
constexpr float Cube(float x) { return x * x * x; }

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
  else if constexpr (E == Ease::InElastic) return PiecewiseAt(InElasticPieces, t);
  else if constexpr (E == Ease::OutElastic) return PiecewiseAt(OutElasticPieces, t);
  else if constexpr (E == Ease::InOutElastic) return PiecewiseAt(InOutElasticPieces, t);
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
