#pragma once
// The elastic eases as tables of cubic pieces, worked out by the compiler from their formulas
// in double precision. A decaying wave costs a wave and a power of two, each with its own
// range reduction and series, on one long chain of dependent operations; a piece costs one
// look-up and a cubic. Within 3e-7 of the formulas (tests/platform/motion_ease_test.cpp holds
// them to 1.5e-6).
#include <array>
#include <cstddef>

namespace platform::curves {

// A wave under a power of two, plus an offset:
//   scale * 2^(rate * t + shift) * sin(2 pi (turnsPerT * t + turnsAt0)) + offset.
struct DecayedWaveFormula {
  double scale, rate, shift, turnsPerT, turnsAt0, offset;
};

namespace pieces_detail {

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double Ln2 = 0.69314718055994530942;

struct SinCosD {
  double sin, cos;
};

// Both series in full: the whole turns drop out first, so x is within a half turn.
constexpr SinCosD SinCosOfTurns(double turns) {
  const auto whole = static_cast<double>(static_cast<long long>(turns + (turns >= 0 ? 0.5 : -0.5)));
  const double x = 2 * Pi * (turns - whole);
  double term = x, s = 0, c = 0, cosTerm = 1;
  for (int n = 1; n < 40; n += 2) {
    s += term;
    c += cosTerm;
    term *= -x * x / ((n + 1) * (n + 2));
    cosTerm *= -x * x / (n * (n + 1));
  }
  return {s, c};
}

constexpr double Exp2(double x) {
  auto k = static_cast<long long>(x);
  if (static_cast<double>(k) > x) --k;
  const double f = (x - static_cast<double>(k)) * Ln2;  // 0 to ln 2
  double sum = 1, term = 1;
  for (int n = 1; n < 30; ++n) {
    term *= f / n;
    sum += term;
  }
  for (; k > 0; --k) sum *= 2;
  for (; k < 0; ++k) sum /= 2;
  return sum;
}

struct Knot {
  double value, slope;  // the formula and its derivative in t
};

constexpr Knot At(const DecayedWaveFormula& w, double t) {
  const double decay = w.scale * Exp2(w.rate * t + w.shift);
  const SinCosD wave = SinCosOfTurns(w.turnsPerT * t + w.turnsAt0);
  return {decay * wave.sin + w.offset, decay * (w.rate * Ln2 * wave.sin + 2 * Pi * w.turnsPerT * wave.cos)};
}

}  // namespace pieces_detail

// c0 + c1 f + c2 f^2 + c3 f^3 for f from 0 to 1 across one piece.
struct alignas(16) CubicPiece {
  float c0, c1, c2, c3;
};

inline constexpr int PiecesPerUnit = 256;
using CubicPieces = std::array<CubicPiece, PiecesPerUnit>;

// Hermite pieces through the formula's values and slopes at every 1/256 of t: `below` for t
// under 1/2, `above` from there, so a kink at 1/2 falls between two pieces.
constexpr CubicPieces MakePieces(const DecayedWaveFormula& below, const DecayedWaveFormula& above) {
  CubicPieces out{};
  constexpr double h = 1.0 / PiecesPerUnit;
  for (int i = 0; i < PiecesPerUnit; ++i) {
    const DecayedWaveFormula& w = i < PiecesPerUnit / 2 ? below : above;
    const pieces_detail::Knot a = pieces_detail::At(w, i * h), b = pieces_detail::At(w, (i + 1) * h);
    const double m0 = a.slope * h, m1 = b.slope * h;
    out[static_cast<std::size_t>(i)] = {static_cast<float>(a.value), static_cast<float>(m0),
                                        static_cast<float>(3 * (b.value - a.value) - 2 * m0 - m1),
                                        static_cast<float>(2 * (a.value - b.value) + m0 + m1)};
  }
  return out;
}

// For t inside (0, 1).
inline float PiecewiseAt(const CubicPieces& pieces, float t) {
  const float u = t * static_cast<float>(PiecesPerUnit);  // exact: a power of two
  const int i = static_cast<int>(u);
  const float f = u - static_cast<float>(i);
  const CubicPiece& c = pieces[static_cast<std::size_t>(i)];
  return (c.c0 + c.c1 * f) + (f * f) * (c.c2 + c.c3 * f);
}

// The waves of a period of 0.3 (in, out) and 0.45 (in-out) in t; in-out is halved.
inline constexpr DecayedWaveFormula InElasticWave{-1, 10, -10, 10.0 / 3, -10.75 / 3, 0};
inline constexpr DecayedWaveFormula OutElasticWave{1, -10, 0, 10.0 / 3, -0.75 / 3, 1};
inline constexpr DecayedWaveFormula InOutElasticRise{-0.5, 20, -10, 20.0 / 4.5, -11.125 / 4.5, 0};
inline constexpr DecayedWaveFormula InOutElasticSettle{0.5, -20, 10, 20.0 / 4.5, -11.125 / 4.5, 1};

inline constexpr CubicPieces InElasticPieces = MakePieces(InElasticWave, InElasticWave);
inline constexpr CubicPieces OutElasticPieces = MakePieces(OutElasticWave, OutElasticWave);
inline constexpr CubicPieces InOutElasticPieces = MakePieces(InOutElasticRise, InOutElasticSettle);

}  // namespace platform::curves
