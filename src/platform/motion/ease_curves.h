#pragma once
// The ease formulas themselves, one function per ease, inline: a tween's frame calls the one
// its ease names with no switch and no call on the way (see Tween's steps). Evaluate (ease.h)
// is the same formulas picked at run time.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/bit_cast.h"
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

// sin(2 pi turns), branch-free: the whole turns drop out, and on the half turn left
// sin 2 pi a = cos 2 pi (a - 1/4), an even series in a - 1/4 (its first dropped term is
// below 1e-8). The library's sine reduces any argument the careful, slow way; the elastic
// eases run for every tween every frame over a few turns at most.
inline float SinOfTurns(float turns) {
  const float p = turns - ((turns + RoundingShift) - RoundingShift);  // -1/2 to 1/2
  const float q = std::abs(p) - 0.25f;
  const float v = q * q, v2 = v * v;
  // (2 pi)^2k / (2k)!, alternating
  constexpr float T2 = 4.0f * Pi * Pi;
  constexpr float c1 = -T2 / 2, c2 = -c1 * T2 / 12, c3 = -c2 * T2 / 30, c4 = -c3 * T2 / 56, c5 = -c4 * T2 / 90,
                  c6 = -c5 * T2 / 132;
  const float wave = (1.0f + c1 * v) + v2 * ((c2 + c3 * v) + v2 * ((c4 + c5 * v) + v2 * c6));
  return std::copysign(wave, p);
}

// 2^x for the elastic eases' decay, x from -10 to 0: 2^k from the exponent bits, exactly,
// times 2^f (|f| <= 1/2) from its series, whose first dropped term is below 2e-7 of it.
inline float Exp2(float x) {
  const float shifted = x + RoundingShift;
  const float f = x - (shifted - RoundingShift);
  const std::int32_t k = BitCast<std::int32_t>(shifted) - BitCast<std::int32_t>(RoundingShift);
  const float u = f * 0.693147181f;
  const float u2 = u * u;
  const float series =
      (1.0f + u) + u2 * ((0.5f + u * (1.0f / 6)) + u2 * ((1.0f / 24 + u * (1.0f / 120)) + u2 * (1.0f / 720)));
  return series * BitCast<float>((k + 127) << 23);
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
  else if constexpr (E == Ease::InElastic) return -Exp2(10.0f * t - 10.0f) * SinOfTurns((t - 1.075f) * ElasticTurnsPerT);
  else if constexpr (E == Ease::OutElastic) return Exp2(-10.0f * t) * SinOfTurns((t - 0.075f) * ElasticTurnsPerT) + 1.0f;
  else if constexpr (E == Ease::InOutElastic)
    return t < 0.5f ? -(Exp2(20.0f * t - 10.0f) * SinOfTurns((t - 0.55625f) * ElasticInOutTurnsPerT)) / 2.0f
                    : (Exp2(-20.0f * t + 10.0f) * SinOfTurns((t - 0.55625f) * ElasticInOutTurnsPerT)) / 2.0f + 1.0f;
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
  // The ends are exact for every ease, so a finished tween lands on its end value.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return curves::Inside<E>(t);
}

}  // namespace platform
