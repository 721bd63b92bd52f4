#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math.h"

namespace {

using platform::Quaternion;
using platform::QuaternionArc;
using platform::Vector3;

TEST(SinCosOfQuarterTurn, MatchesTheLibraryAcrossTheQuarterTurn) {
  constexpr double QuarterTurn = 1.5707963267948966;
  for (int i = 0; i <= 1000; ++i) {
    const float x = static_cast<float>(QuarterTurn * i / 1000.0);
    SCOPED_TRACE(x);
    const platform::SinCos sc = platform::SinCosOfQuarterTurn(x);
    EXPECT_NEAR(sc.sin, std::sin(static_cast<double>(x)), 2e-7);
    EXPECT_NEAR(sc.cos, std::cos(static_cast<double>(x)), 2e-7);
  }
  // Tiny angles keep their relative precision: sin x is x there.
  EXPECT_FLOAT_EQ(platform::SinCosOfQuarterTurn(1e-6f).sin, 1e-6f);
  EXPECT_EQ(platform::SinCosOfQuarterTurn(0.0f).cos, 1.0f);
}

// The textbook spherical blend in double precision along the arc from a to b (which may be
// the long way round), worked out afresh for every t.
Quaternion Along(Quaternion a, Quaternion b, double t) {
  const double ax = a.x, ay = a.y, az = a.z, aw = a.w, bx = b.x, by = b.y, bz = b.z, bw = b.w;
  const double d = ax * bx + ay * by + az * bz + aw * bw;
  double wa = 1 - t, wb = t;
  if (std::abs(d) < 1 - 1e-12) {
    const double theta = std::acos(d);
    wa = std::sin((1 - t) * theta) / std::sin(theta);
    wb = std::sin(t * theta) / std::sin(theta);
  }
  const double x = ax * wa + bx * wb, y = ay * wa + by * wb, z = az * wa + bz * wb, w = aw * wa + bw * wb;
  const double n = std::sqrt(x * x + y * y + z * z + w * w);
  return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
          static_cast<float>(w / n)};
}

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

double Dot(Quaternion a, Quaternion b) {
  return double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z + double{a.w} * b.w;
}

double Gap(Quaternion a, Quaternion b) {
  return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z), std::abs(a.w - b.w)});
}

void ExpectSame(Quaternion a, Quaternion b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_EQ(a.w, b.w);
}

struct ArcCase {
  const char* name;
  float degrees;  // the turn from the start rotation to the end rotation
  bool eitherWay = false;  // a half turn: both ways round are the shortest
};

TEST(QuaternionArc, EveryStepEqualsTheSlerpWorkedOutAfresh) {
  // Near 0 the arc blends straight; near 180 its angle is a full quarter turn; past 180 the
  // shortest way runs the other way round.
  const std::vector<ArcCase> cases = {
      {"none", 0.0f},          {"hundredth of a degree", 0.01f}, {"just inside the straight blend", 3.5f},
      {"just past it", 3.7f},  {"a right angle", 90.0f},         {"just short of a half turn", 179.9f},
      {"a half turn", 180.0f, true}, {"just past a half turn", 180.1f}, {"three quarters", 270.0f},
      {"almost round", 359.9f},
  };
  const Vector3 axis = Vector3{0.3f, -0.8f, 0.52f}.Normalized();
  const Quaternion start = Quaternion::Euler(20, -35, 70);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quaternion end = Quaternion::AngleAxis(c.degrees, axis) * start;
    const QuaternionArc arc(start, end);
    for (float t : {0.0f, 0.001f, 0.1f, 0.25f, 0.5f, 0.75f, 0.999f, 1.0f}) {
      SCOPED_TRACE(t);
      const Quaternion got = arc.At(t);
      // The shortest way: towards the end rotation or its double, whichever lies nearer.
      const Quaternion target = Dot(start, end) < 0 ? Negated(end) : end;
      Quaternion want = Along(start, target, t);
      if (c.eitherWay && Gap(got, Along(start, Negated(target), t)) < Gap(got, want))
        want = Along(start, Negated(target), t);
      EXPECT_NEAR(got.x, want.x, 2e-6f);
      EXPECT_NEAR(got.y, want.y, 2e-6f);
      EXPECT_NEAR(got.z, want.z, 2e-6f);
      EXPECT_NEAR(got.w, want.w, 2e-6f);
    }
    // Out of range steps hold at the ends.
    ExpectSame(arc.At(-0.5f), arc.At(0.0f));
    ExpectSame(arc.At(1.5f), arc.At(1.0f));
  }
}

}  // namespace
