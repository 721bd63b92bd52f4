/*
 * Checks the maths under the motion code without an engine: ease formulas, keyed curves and paths
 * through points. EaseCases feeds both the value checks and the name round trip, so an ease added
 * there is covered by both. The elastic eases are also swept against double precision formulas,
 * while the curve and path tests use shapes that can be worked out by hand.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/motion/animation_curve.h"
#include "platform/motion/ease.h"
#include "platform/motion/tween_path.h"

namespace {

using platform::Ease;

struct EaseCase {
  Ease ease;
  float quarter;  // value at t = 0.25
  float half;     // value at t = 0.5
};

// Reference values of the standard ease formulas.
const std::vector<EaseCase> EaseCases = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.0761205f, 0.2928932f},
    {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InBack, -0.0641365f, -0.0876975f},
    {Ease::OutBack, 0.8174097f, 1.0876975f},
    {Ease::InOutBack, -0.0996818f, 0.5f},
    {Ease::InElastic, -0.0055243f, -0.015625f},
    {Ease::OutElastic, 0.9116117f, 1.015625f},
    {Ease::InOutElastic, 0.0119694f, 0.5f},
    {Ease::InBounce, 0.0273438f, 0.234375f},
    {Ease::OutBounce, 0.4726563f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndMatchesItsReferenceValues) {
  for (const auto& c : EaseCases) {
    SCOPED_TRACE(std::string(platform::EaseName(c.ease)));
    EXPECT_EQ(platform::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(platform::Evaluate(c.ease, 1.0f), 1.0f);
    // Only the time is clamped, not the result: InBack dips to about -0.088 at t = 0.5 and OutBack
    // rises to about 1.088, so clamping the value to 0..1 would fail here.
    EXPECT_NEAR(platform::Evaluate(c.ease, 0.25f), c.quarter, 1e-4f);
    EXPECT_NEAR(platform::Evaluate(c.ease, 0.5f), c.half, 1e-4f);
    // Out of range times hold at the ends.
    EXPECT_EQ(platform::Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(platform::Evaluate(c.ease, 1.5f), 1.0f);
  }
}

struct WaveCase {
  const char* name;
  Ease ease;
  double (*formula)(double t);
};

// The elastic eases compute their waves and decay their own way; across the whole curve they
// must stay on the textbook formulas worked out in double precision.
TEST(Ease, ElasticEasesStayOnTheirFormulasAcrossTheWholeCurve) {
  constexpr double Pi = 3.14159265358979323846;
  const std::vector<WaveCase> cases = {
      {"InElastic", Ease::InElastic,
       [](double t) { return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * Pi / 3)); }},
      {"OutElastic", Ease::OutElastic,
       [](double t) { return std::exp2(-10 * t) * std::sin((t * 10 - 0.75) * (2 * Pi / 3)) + 1; }},
      {"InOutElastic", Ease::InOutElastic,
       [](double t) {
         // Both halves share this sine. At t = 0.5 it is sin(-90 degrees) = -1 and both powers are
         // 1, so the halves meet at 0.5.
         const double wave = std::sin((20 * t - 11.125) * (2 * Pi / 4.5));
         return t < 0.5 ? -std::exp2(20 * t - 10) * wave / 2 : std::exp2(-20 * t + 10) * wave / 2 + 1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The ends are left out because a raw formula can miss them: InElastic at t = 0 gives about
    // -0.0005, while Evaluate must return exactly 0 there.
    for (int i = 1; i < 10000; ++i) {
      const float t = static_cast<float>(i) / 10000.0f;
      // Both sides get the same rounded float, so the rounding of i / 10000 does not count against
      // the ease. ASSERT ends the test at the first miss.
      ASSERT_NEAR(platform::Evaluate(c.ease, t), c.formula(t), 1.5e-6) << "t = " << t;
    }
  }
}

TEST(Ease, LayoutNamesRoundTripAndUnknownNamesAreRefused) {
  for (const auto& c : EaseCases) EXPECT_EQ(platform::EaseFromName(platform::EaseName(c.ease)), c.ease);
  EXPECT_FALSE(platform::EaseFromName("outquad").has_value());
  EXPECT_FALSE(platform::EaseFromName("").has_value());
}

TEST(AnimationCurve, JoinsKeysByStraightLinesAndHoldsFlatOutside) {
  platform::AnimationCurve curve({{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}});  // unsorted on purpose
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
  // Halfway between the sorted keys (0, 0) and (0.5, 2), so 1.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 0.0f);
}

TEST(TweenPath, LinearPathIsWalkedAtConstantSpeedThroughEveryPoint) {
  // Segments of length 10 and 30: the corner lies at a quarter of the length.
  platform::TweenPath path({{0, 0, 0}, {10, 0, 0}, {10, 30, 0}}, platform::PathType::Linear);
  EXPECT_FLOAT_EQ(path.Length(), 40.0f);
  EXPECT_FLOAT_EQ(path.WaypointFraction(1), 0.25f);
  // 0.125 of 40 is 5 units, still on the first segment; 0.625 below is 25 units, 15 past the
  // corner.
  EXPECT_FLOAT_EQ(path.At(0.125f).x, 5.0f);
  platform::Vector3 corner = path.At(0.25f);
  EXPECT_FLOAT_EQ(corner.x, 10.0f);
  EXPECT_FLOAT_EQ(corner.y, 0.0f);
  EXPECT_FLOAT_EQ(path.At(0.625f).y, 15.0f);
  EXPECT_FLOAT_EQ(path.At(1.0f).y, 30.0f);
  EXPECT_FLOAT_EQ(path.At(7.0f).y, 30.0f);
}

TEST(TweenPath, CatmullRomPathPassesThroughItsPointsOnACurve) {
  platform::TweenPath path({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, platform::PathType::CatmullRom, 10);
  // The fraction is asked for, not assumed to be 0.5, because it follows from the length walked up
  // to the point.
  platform::Vector3 middle = path.At(path.WaypointFraction(1));
  EXPECT_NEAR(middle.x, 10.0f, 1e-3f);
  EXPECT_NEAR(middle.y, 10.0f, 1e-3f);
  // A curve through the three points is longer than the straight line between the ends.
  EXPECT_GT(path.Length(), 20.0f);
  EXPECT_NEAR(path.At(1.0f).x, 20.0f, 1e-4f);
}

TEST(TweenPath, ASinglePointPathStaysOnIt) {
  platform::TweenPath path({{3, 4, 5}}, platform::PathType::CatmullRom);
  // A path without length has nothing to divide by: a 0 / 0 would give NaN, which equals nothing
  // and would fail the check on At.
  EXPECT_EQ(path.Length(), 0.0f);
  EXPECT_EQ(path.At(0.5f), (platform::Vector3{3, 4, 5}));
}

}  // namespace
