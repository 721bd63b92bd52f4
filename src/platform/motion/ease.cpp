#include "platform/motion/ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math.h"

namespace platform {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
constexpr float BackC3 = BackC1 + 1.0f;
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

// Powers by multiplication: a frame of eases runs for every tween, and pow is slow.
constexpr float Square(float x) { return x * x; }
constexpr float Cube(float x) { return x * x * x; }

float OutBounce(float t) {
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

constexpr std::array<std::pair<std::string_view, Ease>, 19> Names{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact for every ease, so a finished tween lands on its end value.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    // The sine eases run over a quarter turn; (1 - cos(pi t)) / 2 is sin^2(pi t / 2).
    case Ease::InSine: return 1.0f - SinCosOfQuarterTurn(t * Pi / 2.0f).cos;
    case Ease::OutSine: return SinCosOfQuarterTurn(t * Pi / 2.0f).sin;
    case Ease::InOutSine: return Square(SinCosOfQuarterTurn(t * Pi / 2.0f).sin);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - Square(-2.0f * t + 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - Cube(1.0f - t);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - Cube(-2.0f * t + 2.0f) / 2.0f;
    case Ease::InBack: return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::OutBack: return 1.0f + BackC3 * Cube(t - 1.0f) + BackC1 * Square(t - 1.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (Square(2.0f * t) * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) / 2.0f
                      : (Square(2.0f * t - 2.0f) * ((BackC2 + 1.0f) * (t * 2.0f - 2.0f) + BackC2) + 2.0f) / 2.0f;
    case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticC4);
    case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticC4) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f
                      : (std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f + 1.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [n, e] : Names)
    if (n == name) return e;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [n, e] : Names)
    if (e == ease) return n;
  return "Linear";
}

}  // namespace platform
