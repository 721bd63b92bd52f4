// The gun holder's glide, side by side with the engine tween it stands for: a speed-based,
// out-quadratic local-x tween killed and made again at every aim. Frame by frame they must
// put the gun at the same place, whether aims come far apart, mid-glide or every frame.
#include "battle/gun_sway_motion.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/motion/tween.h"
#include "platform/node.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace {

// Units a second. A glide's length in time is its distance over this speed: 0.255 / 1.5 is 0.17 s,
// about ten frames.
constexpr float SwaySpeed = 1.5f;
constexpr double Frame = 1.0 / 60.0;

struct GlideCase {
  const char* name;
  float start;
  std::map<int, float> aims;  // frame -> aimed x, given before that frame runs
  // The length of each frame in seconds, where 0 stands for a paused frame.
  std::vector<double> frames;
};

std::vector<double> Frames(int count, double dt = Frame) {
  return std::vector<double>(static_cast<std::size_t>(count), dt);
}

std::vector<double> PausedBetween(int count, int from, int to) {
  std::vector<double> frames = Frames(count);
  // The frames from `from` up to but not including `to` get no time. An aim can still arrive in
  // one of them, as in the paused case at frame 10.
  for (int i = from; i < to; ++i) frames[static_cast<std::size_t>(i)] = 0;
  return frames;
}

std::vector<double> Uneven(int count) {
  std::vector<double> frames;
  // Repeats a long, a very short and a middling frame, so the glide cannot lean on an even frame
  // rate.
  for (int i = 0; i < count; ++i) frames.push_back(i % 3 == 0 ? 1.0 / 30.0 : i % 3 == 1 ? 1.0 / 144.0 : 0.021);
  return frames;
}

std::map<int, float> EveryFrame(int count) {
  std::map<int, float> aims;
  // Odd and even frames aim at opposite ends, so the glide is turned round before it can land.
  for (int i = 0; i < count; ++i) aims[i] = i % 2 ? -0.51f : -0.1f;
  return aims;
}

class GunSwayGlide : public testing_support::EngineFixture, public testing::WithParamInterface<GlideCase> {};

TEST_P(GunSwayGlide, PutsTheGunWhereTheTweenWouldFrameByFrame) {
  const GlideCase& c = GetParam();
  platform::Node* tweened = platform::Node::Create("tweened");
  tweened->SetLocalPosition({c.start, 0.2f, 0.3f});
  platform::Vector3 glided{c.start, 0.2f, 0.3f};
  battle::GunSwayMotion sway;
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    const int frame = static_cast<int>(i);
    if (auto aim = c.aims.find(frame); aim != c.aims.end()) {
      // Without this the earlier tween would go on writing the same x beside the new one.
      platform::Tween::KillAll(tweened);
      platform::Tween::LocalMoveX(*tweened, aim->second, SwaySpeed).SetSpeedBased().SetEase(platform::Ease::OutQuad);
      sway.Aim(aim->second, SwaySpeed);
    }
    // The tween moves inside the engine's frame and the glide is then stepped by the same time, so
    // both have seen equal time when they are compared.
    engine->Frame(c.frames[i]);
    // No value means there is nothing to move, and the gun keeps its x.
    if (auto x = sway.Step(c.frames[i], glided.x)) glided.x = *x;
    // Stops the case at the first frame that differs, since the later ones would only repeat the
    // error.
    ASSERT_NEAR(glided.x, tweened->LocalPosition().x, 1e-6f) << "frame " << frame;
    EXPECT_EQ(sway.IsMoving(), platform::Tween::IsTweening(tweened)) << "frame " << frame;
  }
  EXPECT_FALSE(sway.IsMoving()) << "every case ends at rest";
}

INSTANTIATE_TEST_SUITE_P(
    Aims, GunSwayGlide,
    testing::Values(GlideCase{"from the centre to straight ahead", 0, {{0, -0.255f}}, Frames(40)},
                    GlideCase{"to the left edge", -0.255f, {{2, -0.51f}}, Frames(40)},
                    GlideCase{"re-aimed mid-glide", 0, {{0, -0.255f}, {5, -0.51f}, {12, 0}}, Frames(80)},
                    GlideCase{"re-aimed every frame, then left to land", -0.3f, EveryFrame(20), Frames(60)},
                    GlideCase{"aimed where it stands", -0.1f, {{1, -0.1f}}, Frames(5)},
                    GlideCase{"paused mid-glide", 0, {{0, -0.4f}, {10, -0.2f}}, PausedBetween(60, 4, 14)},
                    GlideCase{"uneven frames", -0.51f, {{0, 0}, {7, -0.3f}}, Uneven(50)}),
    testing_support::CaseName{});

TEST(GunSwayMotion, StoppedItLeavesTheGunAndAnAimTakesItsStartFromWhereTheGunThenStands) {
  battle::GunSwayMotion sway;
  EXPECT_FALSE(sway.Step(Frame, 0.5f)) << "never aimed";
  sway.Aim(-0.255f, SwaySpeed);
  EXPECT_TRUE(sway.IsMoving());
  sway.Stop();
  EXPECT_FALSE(sway.IsMoving());
  EXPECT_FALSE(sway.Step(Frame, 0.5f));
  // Only a target and a speed are given here. The start is the x handed to the next step, 0.5,
  // which leaves half a unit to travel.
  sway.Aim(1.0f, 1.0f);
  const std::optional<float> first = sway.Step(0.5, 0.5f);  // half a unit at one a second: the whole glide
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(*first, 1.0f);
  // Landing ends the glide within the same step, with no extra frame needed.
  EXPECT_FALSE(sway.IsMoving());
}

}  // namespace
