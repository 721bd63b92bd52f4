/*
 * Runs particle emitters frame by frame and checks when they burst, move, finish, freeze and
 * restart. The fixture creates an emitter on a node at (1, 2, 3) and counts its finish callbacks
 * in a member that the tests and the waiting helper share. Tests call Step to let time pass, then
 * look at the live particles, the playing state and that counter.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/node.h"
#include "platform/world/particle_emitter.h"
#include "support/engine_fixture.h"

using platform::Node;
using platform::ParticleEmitter;

namespace {

class Particles : public testing_support::EngineFixture {
 protected:
  int finished = 0;

  // The fields are set after AddComponent but before the first Step. The burst comes during a
  // Step, so it already uses these values and not the defaults.
  ParticleEmitter* MakeEmitter(int burst, float lifetime, float duration, bool loop = false) {
    Node* n = Node::Create("eff_shoot");
    n->SetPosition({1, 2, 3});
    auto* e = n->AddComponent<ParticleEmitter>();
    e->burstCount = burst;
    e->lifetime = lifetime;
    e->duration = duration;
    e->loop = loop;
    e->startSpeed = 2;
    e->onFinished = [this] { ++finished; };
    return e;
  }
  // Steps until the effect finishes; the frames it took, or -1 within `limit`.
  int FramesUntilFinished(int limit) {
    // The counter has to be 0 on entry; left over from an earlier effect, it would end the wait
    // after a single frame.
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      if (finished) return frame;
    }
    return -1;
  }
};

struct FinishCase {
  float lifetime, duration;
  int minFrames, maxFrames;  // 1/60 s frames until onFinished
};

TEST_F(Particles, AnEffectFinishesOnceWhenItStopsEmittingAndItsParticlesHaveDied) {
  // The longer of the two times decides: 0.5 s is 30 frames and 1 s is 60, with up to two frames
  // of slack for rounding and the frame that notices the end.
  const FinishCase cases[] = {
      {0.5f, 0.2f, 30, 32},  // the particles outlive the cycle
      {0.2f, 1.0f, 60, 62},  // the cycle outlasts the particles
      {0.0f, 0.0f, 1, 2},    // nothing to wait for
  };
  for (const auto& c : cases) {
    Reset();
    // Reset replaces the engine but not this fixture member, so it is cleared by hand.
    finished = 0;
    ParticleEmitter* e = MakeEmitter(5, c.lifetime, c.duration);
    EXPECT_TRUE(e->IsPlaying());
    int frames = FramesUntilFinished(200);
    EXPECT_GE(frames, c.minFrames) << c.lifetime << "/" << c.duration;
    EXPECT_LE(frames, c.maxFrames) << c.lifetime << "/" << c.duration;
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_TRUE(e->Particles().empty());
    // Another second of frames would expose a callback that fires again after the end.
    Step(60);
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(Particles, ABurstStartsAtTheNodeAndFliesOutAtTheStartSpeed) {
  ParticleEmitter* e = MakeEmitter(8, 1, 1);
  Step();
  ASSERT_EQ(e->Particles().size(), 8u);
  for (const auto& p : e->Particles()) {
    EXPECT_NEAR(p.velocity.Magnitude(), 2, 1e-4f);
    // The frame that emits the particles does not move them yet, so they still sit at the node.
    EXPECT_NEAR(platform::Vector3::Distance(p.position, {1, 2, 3}), 0, 1e-4f);
  }
  // 30 frames are 0.5 s, and at speed 2 that carries each particle 1 unit from the node.
  Step(30);
  for (const auto& p : e->Particles()) EXPECT_NEAR(platform::Vector3::Distance(p.position, {1, 2, 3}), 1, 1e-3f);
}

TEST_F(Particles, ALoopingEffectBurstsEveryCycleUntilStopped) {
  ParticleEmitter* e = MakeEmitter(3, 0.25f, 0.5f, true);
  int peak = 0;
  // 180 frames are 3 s, or six cycles of 0.5 s. Particles live 0.25 s, so bursts never overlap and
  // the peak stays at 3.
  for (int i = 0; i < 180; ++i) {
    Step();
    peak = std::max(peak, static_cast<int>(e->Particles().size()));
  }
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(peak, 3);  // each burst dies before the next
  EXPECT_TRUE(e->IsPlaying());
  e->Stop();
  EXPECT_GT(FramesUntilFinished(60), 0);
  EXPECT_EQ(finished, 1);
}

TEST_F(Particles, PausedTimeFreezesTheEffect) {
  ParticleEmitter* e = MakeEmitter(4, 0.5f, 0.5f);
  Step();
  engine->GetTime().timeScale = 0;
  // 120 frames would be 2 s, four lifetimes, if time were running; with a scale of 0 nothing ages.
  Step(120);
  EXPECT_EQ(e->Particles().size(), 4u);
  EXPECT_EQ(finished, 0);
}

TEST_F(Particles, DeactivatingEndsTheEffectQuietlyAndReactivatingPlaysItAgain) {
  ParticleEmitter* e = MakeEmitter(4, 0.5f, 0.5f);
  Step();
  e->GetNode().SetActive(false);
  EXPECT_TRUE(e->Particles().empty());
  EXPECT_FALSE(e->IsPlaying());
  Step(60);
  // Deactivating clears the particles at once but does not count as finishing, so the callback
  // stays silent.
  EXPECT_EQ(finished, 0);
  e->GetNode().SetActive(true);  // taken from the pool again
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_GT(FramesUntilFinished(60), 0);
}

TEST_F(Particles, WithoutPlayOnAwakeNothingRunsUntilPlay) {
  Node* n = Node::Create("fx");
  // The node is inactive while the component is added, which gives the test time to clear
  // playOnAwake before the emitter wakes.
  n->SetActive(false);
  auto* e = n->AddComponent<ParticleEmitter>();
  e->playOnAwake = false;
  n->SetActive(true);
  Step();
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_TRUE(e->Particles().empty());
  e->Play();
  Step();
  // No burstCount was set, so this is the default of 10.
  EXPECT_EQ(e->Particles().size(), 10u);
}

TEST_F(Particles, WeatherStartsAnywhereInItsBoxAndFallsAlongItsDirection) {
  ParticleEmitter* e = MakeEmitter(200, 1, 1);
  e->boxSize = {20, 0, 30};
  e->direction = {0, -2, 0};  // only the way matters
  Step();
  ASSERT_EQ(e->Particles().size(), 200u);
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& p : e->Particles()) {
    // The box is centred on the node, so its sizes of 20 and 30 reach 10 and 15 to either side of
    // x = 1 and z = 3.
    EXPECT_LE(std::abs(p.position.x - 1), 10.0f + 1e-3f);
    EXPECT_LE(std::abs(p.position.z - 3), 15.0f + 1e-3f);
    EXPECT_NEAR(p.velocity.x, 0, 1e-5f);
    // The direction has length 2 but is normalized first; multiplied as it is, it would give -4.
    EXPECT_NEAR(p.velocity.y, -2, 1e-4f);  // startSpeed 2, straight down
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
  }
  EXPECT_GT(maxX - minX, 15.0f);  // spread over the box, not piled at the node
}

}  // namespace
