/*
 * Checks how a Rigidbody moves its node: a test makes a body, sets its fields or applies forces,
 * lets time pass, and compares velocity and position with values worked out by hand. Time passes
 * in two ways. Step(n) runs n engine frames of 1/60 s, scaled by timeScale, while
 * Physics::Step(dt) advances the bodies directly by a chosen time. The table-driven tests call
 * Reset() before each case and then make a new body.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/node.h"
#include "platform/world/physics.h"
#include "platform/world/rigidbody.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"

using platform::ForceMode;
using platform::Node;
using platform::Rigidbody;
using platform::Vector3;

namespace {

using testing_support::ExpectNear;

class Bodies : public testing_support::EngineFixture {
 protected:
  Rigidbody* MakeBody(Vector3 position, bool gravity = true) {
    Node* n = Node::Create("body");
    n->SetPosition(position);
    auto* b = n->AddComponent<Rigidbody>();
    b->useGravity = gravity;
    return b;
  }
};

TEST_F(Bodies, GravityAcceleratesAFreeBodyDownward) {
  Rigidbody* b = MakeBody({0, 10, 0});
  Step(60);
  // Semi-implicit steps of 1/60 s: v = -g t, y = y0 - g dt^2 n(n+1)/2.
  EXPECT_NEAR(b->velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(b->GetNode().Position().y, 10 - 9.81f * 1830.0f / 3600.0f, 1e-3f);
}

TEST_F(Bodies, ScaledTimeDrivesTheStep) {
  Rigidbody* b = MakeBody({0, 0, 0}, false);
  b->velocity = {0, 0, 6};
  engine->GetTime().timeScale = 0;
  Step(30);
  ExpectNear(b->GetNode().Position(), {0, 0, 0});
  // At half speed, 60 frames make 0.5 s of game time, so 6 units per second cover 3 units. The 30
  // frames at scale 0 before this must add nothing.
  engine->GetTime().timeScale = 0.5;
  Step(60);
  ExpectNear(b->GetNode().Position(), {0, 0, 3});
}

TEST_F(Bodies, KinematicBodiesIgnoreGravityAndForces) {
  Rigidbody* b = MakeBody({0, 5, 0});
  b->isKinematic = true;
  b->AddForce({100, 0, 0}, ForceMode::Impulse);
  // The centre lies one unit below the body and well inside the radius, so a body that was not
  // kinematic would be thrown upwards.
  b->AddExplosionForce(1000, {0, 4, 0}, 10);
  Step(30);
  ExpectNear(b->GetNode().Position(), {0, 5, 0});
  ExpectNear(b->velocity, {0, 0, 0});
}

struct ForceCase {
  ForceMode mode;
  float mass;
  Vector3 velocityAtOnce;     // right after the call
  Vector3 velocityAfterStep;  // after one step of 0.1 s without gravity
};

TEST_F(Bodies, ForceModesScaleByMassAndTime) {
  // The push is 10 on a mass of 2. Force gives 10 / 2 * 0.1 = 0.5 and Acceleration 10 * 0.1 = 1,
  // both only once a step runs. Impulse gives 10 / 2 = 5 and VelocityChange 10, both at once.
  const ForceCase cases[] = {
      {ForceMode::Force, 2, {0, 0, 0}, {0.5f, 0, 0}},
      {ForceMode::Acceleration, 2, {0, 0, 0}, {1, 0, 0}},
      {ForceMode::Impulse, 2, {5, 0, 0}, {5, 0, 0}},
      {ForceMode::VelocityChange, 2, {10, 0, 0}, {10, 0, 0}},
  };
  for (const auto& c : cases) {
    Reset();
    Rigidbody* b = MakeBody({}, false);
    b->mass = c.mass;
    b->AddForce({10, 0, 0}, c.mode);
    ExpectNear(b->velocity, c.velocityAtOnce);
    engine->Service<platform::Physics>().Step(0.1f);
    ExpectNear(b->velocity, c.velocityAfterStep);
    engine->Service<platform::Physics>().Step(0.1f);
    ExpectNear(b->velocity, c.velocityAfterStep);  // a force lasts one step
  }
}

TEST_F(Bodies, AForceDuringAPauseWaitsForTheNextStep) {
  Rigidbody* b = MakeBody({}, false);
  engine->GetTime().timeScale = 0;
  // The force must survive a frame of zero length instead of being used up by it. The first real
  // frame then gives 60 * 1/60 = 1.
  b->AddForce({0, 0, 60});
  Step();
  ExpectNear(b->velocity, {0, 0, 0});
  engine->GetTime().timeScale = 1;
  Step();
  ExpectNear(b->velocity, {0, 0, 1});
}

struct ExplosionCase {
  std::string what;
  Vector3 body;
  float radius, upwards;
  Vector3 velocity;  // VelocityChange of a force of 100 from the origin
};

TEST_F(Bodies, ExplosionsPushAwayFromTheCentreFallingOffToTheRadius) {
  const float diag = 50 / std::sqrt(2.0f);
  // The strength is 100 * (1 - distance / radius), so 4.5 out of 6 leaves 25. An upwards value of
  // 3 lowers the centre by 3 for the direction only: the push turns to 45 degrees, but its size
  // stays 50, from the true distance of 3.
  const ExplosionCase cases[] = {
      {"half way out", {3, 0, 0}, 6, 0, {50, 0, 0}},
      {"along z", {0, 0, -4.5f}, 6, 0, {0, 0, -25}},
      {"at the rim", {6, 0, 0}, 6, 0, {0, 0, 0}},
      {"beyond the radius", {6.5f, 0, 0}, 6, 0, {0, 0, 0}},
      {"no radius: no fall-off", {30, 0, 0}, 0, 0, {100, 0, 0}},
      {"upwards modifier lifts", {3, 0, 0}, 6, 3, {diag, diag, 0}},
      {"at the centre goes up", {0, 0, 0}, 6, 0, {0, 100, 0}},
  };
  for (const auto& c : cases) {
    Reset();
    Rigidbody* b = MakeBody(c.body, false);
    b->mass = 7;  // VelocityChange ignores it
    b->AddExplosionForce(100, {0, 0, 0}, c.radius, c.upwards, ForceMode::VelocityChange);
    ExpectNear(b->velocity, c.velocity);
    // ExpectNear is not given the case name, so it is added here. HasFailure() covers the whole
    // test so far, which makes the first name printed the case that failed first.
    if (::testing::Test::HasFailure()) ADD_FAILURE() << c.what;
  }
}

TEST_F(Bodies, ExplosionForceInForceModeActsOverOneStepScaledByMass) {
  // The development test: mass 10, force 1000, radius 1, body half a unit away.
  Rigidbody* b = MakeBody({0, 0, 0.5f}, false);
  b->mass = 10;
  b->AddExplosionForce(1000, {0, 0, 0}, 1);
  engine->Service<platform::Physics>().Step(0.02f);
  ExpectNear(b->velocity, {0, 0, 1000 * 0.5f / 10 * 0.02f});
}

TEST_F(Bodies, DragSlowsABodyDown) {
  Rigidbody* b = MakeBody({}, false);
  b->drag = 1;
  b->velocity = {10, 0, 0};
  engine->Service<platform::Physics>().Step(0.1f);
  // Drag takes the fraction drag * dt off the velocity: 10 * (1 - 1 * 0.1) = 9.
  ExpectNear(b->velocity, {9, 0, 0});
}

TEST_F(Bodies, AGroundHeightStopsFallingBodies) {
  auto& physics = engine->Service<platform::Physics>();
  physics.groundHeight = -2.0f;
  Rigidbody* b = MakeBody({1, 0, 1});
  // Two seconds of free fall would drop the body by almost 20 units, so only the ground height can
  // hold it at -2.
  Step(120);
  ExpectNear(b->GetNode().Position(), {1, -2, 1});
  EXPECT_EQ(b->velocity.y, 0);
}

TEST_F(Bodies, AngularVelocityTurnsTheNode) {
  Rigidbody* b = MakeBody({}, false);
  // Without angular drag the rate stays constant, and 90 degrees per second for 60 frames turns
  // forward from +z to +x.
  b->angularDrag = 0;
  b->angularVelocity = {0, 90 * platform::Deg2Rad, 0};
  Step(60);
  ExpectNear(b->GetNode().Forward(), {1, 0, 0}, 1e-3f);
}

TEST_F(Bodies, ChildBodiesMoveInWorldSpace) {
  Node* enemy = Node::Create("enemy");
  enemy->SetPosition({0, -1.48f, 20});
  enemy->SetLocalScale({1.5f, 1.5f, 1.5f});
  Node* limb = Node::Create("limb", enemy);
  auto* b = limb->AddComponent<Rigidbody>();
  b->useGravity = false;
  b->velocity = {0, 0, 3};
  Step(60);
  // Three units in world space lead from z = 20 to 23. Adding them to the local position would
  // scale them by the parent's 1.5 and end at 24.5.
  ExpectNear(limb->Position(), {0, -1.48f, 23}, 2e-3f);
}

}  // namespace
