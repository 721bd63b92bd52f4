#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/motion/tween.h"
#include "platform/motion/tween_manager.h"
#include "platform/node.h"
#include "support/engine_fixture.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Node;
using platform::Tween;
using platform::TweenState;
using platform::Vector3;

class MotionTween : public testing_support::EngineFixture {
 protected:
  // Whole frames of 1/60 s.
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
  // A linear tween of `value` from 0 to 10 over 1 s.
  Tween& TenInOneSecond() {
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
  }
  platform::TweenManager& Manager() { return engine->Service<platform::TweenManager>(); }

  float value = 0.0f;
};

TEST_F(MotionTween, EveryEaseReachesItsMidpointAndLandsExactlyOnTheEndValue) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(platform::EaseName(ease)));
    value = 0.0f;
    int completions = 0;
    platform::TweenHandle h = TenInOneSecond().SetEase(ease).OnComplete([&] { ++completions; }).Handle();
    StepSeconds(0.5);
    EXPECT_NEAR(value, 10.0f * platform::Evaluate(ease, 0.5f), 1e-3f);
    EXPECT_EQ(completions, 0);
    StepSeconds(0.5);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    StepSeconds(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(h.Get(), nullptr);  // swept from the manager
  }
}

struct LoopCase {
  int loops;
  LoopType type;
  float valueAt1_25s;  // a quarter into the second pass
  float endValue;
};

TEST_F(MotionTween, LoopsRunTheirPassesAndEndWhereTheLastPassEnds) {
  const std::vector<LoopCase> cases = {
      {2, LoopType::Restart, 2.5f, 10.0f},
      {3, LoopType::Restart, 2.5f, 10.0f},
      {2, LoopType::Yoyo, 7.5f, 0.0f},
      {3, LoopType::Yoyo, 7.5f, 10.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
    value = 0.0f;
    int steps = 0, completions = 0;
    Tween& t =
        TenInOneSecond().SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completions; });
    platform::TweenHandle h = t.Handle();
    StepSeconds(1.25);
    EXPECT_NEAR(value, c.valueAt1_25s, 1e-3f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(h.Get()->CompletedLoops(), 1);
    EXPECT_NEAR(h.Get()->NormalizedTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(h.Get()->Elapsed(), 1.25, 1e-6);
    StepSeconds(c.loops - 1.25);
    EXPECT_EQ(value, c.endValue);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(MotionTween, EndlessYoyoNeverCompletesAndKeepsSwinging) {
  int steps = 0, completions = 0;
  platform::TweenHandle h = TenInOneSecond()
                                .SetLoops(-1, LoopType::Yoyo)
                                .OnStepComplete([&] { ++steps; })
                                .OnComplete([&] { ++completions; })
                                .Handle();
  StepSeconds(10.5);
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(h.IsActive());
  EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(MotionTween, DelayHoldsTheValueAndTheStartIsReadWhenTheDelayEnds) {
  value = 2.0f;
  platform::TweenHandle h = TenInOneSecond().SetDelay(0.5f).Handle();
  StepSeconds(0.25);
  EXPECT_EQ(value, 2.0f);
  EXPECT_FALSE(h.Get()->HasStarted());
  value = 4.0f;  // changed during the delay: the tween starts from here
  StepSeconds(0.75);
  EXPECT_NEAR(value, 4.0f + (10.0f - 4.0f) * 0.5f, 1e-3f);
  EXPECT_NEAR(h.Get()->Elapsed(), 1.0, 1e-6);
  EXPECT_NEAR(h.Get()->NormalizedTime(), 0.5f, 1e-4f);
  StepSeconds(0.5);
  EXPECT_EQ(value, 10.0f);
}

struct KillCase {
  bool complete;
  float valueAfterKill;
  int completions;
};

TEST_F(MotionTween, KillingByTargetStopsEveryTweenOfItAndCompletesThemOnlyWhenAsked) {
  for (const KillCase c : {KillCase{false, 5.0f, 0}, KillCase{true, 10.0f, 1}}) {
    SCOPED_TRACE(c.complete ? "complete" : "plain kill");
    value = 0.0f;
    float other = 0.0f;
    int target = 0, bystander = 0;
    int completions = 0;
    TenInOneSecond().SetTarget(&target).OnComplete([&] { ++completions; });
    Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&bystander);
    StepSeconds(0.5);
    EXPECT_TRUE(Tween::IsTweening(&target));
    EXPECT_EQ(Tween::KillAll(&target, c.complete), 1);
    EXPECT_NEAR(value, c.valueAfterKill, 1e-3f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(Tween::IsTweening(&target));
    StepSeconds(1.0);
    EXPECT_NEAR(value, c.valueAfterKill, 1e-3f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(other, 1.0f);  // another target's tween ran on
    EXPECT_EQ(Tween::KillAll(&target), 0);
  }
}

TEST_F(MotionTween, AKillDuringThePassStopsTheKilledTweenBeforeItMoves) {
  int target = 0;
  float victim = 0.0f;
  // The first tween kills the second one's target in the same pass, before its turn.
  Tween::Value(0, 1, 1.0f, [&](float) { Tween::KillAll(&target); });
  Tween::To([&] { return victim; }, [&](float v) { victim = v; }, 10.0f, 1.0f).SetTarget(&target);
  Step();
  EXPECT_EQ(victim, 0.0f);
  EXPECT_EQ(Manager().ActiveCount(), 1u);
}

TEST_F(MotionTween, ATweenMayKillItselfInItsOwnCallbacks) {
  int target = 0;
  int updates = 0;
  TenInOneSecond().SetTarget(&target).OnUpdate([&] {
    ++updates;
    Tween::KillAll(&target, true);  // completing from inside its own update
  });
  Step();
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(updates, 1);
  Step(3);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(MotionTween, ATweenStartedInACompletionCallbackChainsTheNextMove) {
  Node* icon = Node::Create("icon");
  Tween::Scale(*icon, 1.5f, 0.3f).SetEase(Ease::Linear).OnComplete([icon] {
    Tween::Scale(*icon, 1.0f, 0.2f).SetEase(Ease::Linear);
  });
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.5f);
  StepSeconds(0.1);
  EXPECT_NEAR(icon->LocalScale().x, 1.25f, 1e-3f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(icon->LocalScale().y, 1.0f);
  EXPECT_FALSE(Tween::IsTweening(icon));
}

TEST_F(MotionTween, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesRunOn) {
  float scaled = 0.0f, unscaled = 0.0f;
  Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  StepSeconds(0.25);
  engine->GetTime().timeScale = 0.0;
  StepSeconds(0.5);
  EXPECT_NEAR(scaled, 0.25f, 1e-3f);
  EXPECT_NEAR(unscaled, 0.75f, 1e-3f);
  engine->GetTime().timeScale = 1.0;
  StepSeconds(0.25);
  EXPECT_NEAR(scaled, 0.5f, 1e-3f);
  EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(MotionTween, ATweenOfADestroyedNodeStopsByItself) {
  Node* node = Node::Create("box");
  int completions = 0;
  platform::TweenHandle h = Tween::LocalMove(*node, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; }).Handle();
  StepSeconds(0.25);
  Node::Destroy(node);
  Step();  // destroyed at the end of this frame
  StepSeconds(1.0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Manager().ActiveCount(), 0u);
  // Completing tweens of the dead node must not touch it either.
  EXPECT_EQ(Tween::KillAll(node, true), 0);
}

TEST_F(MotionTween, PausingByTargetHoldsTheTweensUntilPlayedAgain) {
  int target = 0;
  TenInOneSecond().SetTarget(&target);
  StepSeconds(0.25);
  EXPECT_EQ(Tween::PauseAll(&target), 1);
  StepSeconds(0.5);
  EXPECT_NEAR(value, 2.5f, 1e-3f);
  EXPECT_TRUE(Tween::IsTweening(&target));  // paused tweens are still alive
  EXPECT_EQ(Tween::PlayAll(&target), 1);
  StepSeconds(0.25);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(MotionTween, NodeShortcutsMoveTheirTransformProperty) {
  Node* parent = Node::Create("parent");
  parent->SetLocalPosition({100, 0, 0});
  Node* child = Node::Create("child", parent);
  Tween::Move(*child, {110, 0, 0}, 1.0f);  // world
  Tween::LocalMoveY(*child, 4.0f, 1.0f);
  Tween::Scale(*child, Vector3{2, 3, 4}, 1.0f);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(child->LocalPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(child->LocalPosition().y, 4.0f);
  EXPECT_EQ(child->LocalScale(), (Vector3{2, 3, 4}));
}

TEST_F(MotionTween, RotationTakesTheShortestWay) {
  Node* node = Node::Create("gun");
  Tween::LocalRotate(*node, {0, 0, 350}, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  // Half of the 10 degree turn backwards, not 175 degrees forwards.
  EXPECT_NEAR(platform::Quaternion::Angle(node->LocalRotation(), platform::Quaternion::Identity()), 5.0f, 0.05f);
  StepSeconds(0.5);
  EXPECT_NEAR(node->LocalEulerAngles().z, 350.0f, 0.05f);
}

TEST_F(MotionTween, SpeedBasedTweensTakeTheirDistanceOverTheSpeed) {
  Node* gun = Node::Create("gunTypes");
  platform::TweenHandle h = Tween::LocalMoveX(*gun, 3.0f, 1.5f).SetSpeedBased().SetEase(Ease::Linear).Handle();
  StepSeconds(1.0);
  EXPECT_NEAR(gun->LocalPosition().x, 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(h.Get()->Duration(), 2.0f);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(gun->LocalPosition().x, 3.0f);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(MotionTween, APathTweenWalksThroughItsPointsAndReportsEachOneReached) {
  Node* node = Node::Create("walker");
  std::vector<int> reached;
  Tween::Path(*node, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 2.0f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnWaypoint([&](int i) { reached.push_back(i); });
  StepSeconds(0.5);
  EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_NEAR(node->LocalPosition().x, 10.0f, 1e-3f);
  EXPECT_NEAR(node->LocalPosition().y, 0.0f, 1e-3f);
  StepSeconds(3.0);  // out to the end and back again
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 1, 0}));
  EXPECT_EQ(node->LocalPosition(), (Vector3{0, 0, 0}));
}

TEST_F(MotionTween, PausingFromAWaypointCallbackHoldsTheWalkThere) {
  Node* node = Node::Create("walker");
  Tween::Path(*node, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 2.0f).SetEase(Ease::Linear).OnWaypoint([node](int i) {
    if (i == 1) Tween::PauseAll(node);
  });
  StepSeconds(1.5);
  EXPECT_NEAR(node->LocalPosition().x, 1.0f, 0.02f);
  Tween::PlayAll(node);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 2.0f);
}

TEST_F(MotionTween, ColourTweensBlendEveryChannel) {
  platform::Color c = platform::Color::White();
  Tween::To([&] { return c; }, [&](platform::Color v) { c = v; }, platform::Color{1, 0, 0, 0}, 1.0f)
      .SetEase(Ease::Linear);
  StepSeconds(0.5);
  EXPECT_NEAR(c.g, 0.5f, 1e-3f);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_EQ(c, (platform::Color{1, 0, 0, 0}));
}

TEST_F(MotionTween, AFailingCallbackIsLoggedAndTheOtherTweensRunOn) {
  Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete([] { throw std::runtime_error("boom"); });
  TenInOneSecond();
  StepSeconds(1.0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "boom"));
  EXPECT_EQ(value, 10.0f);
}

TEST_F(MotionTween, AnUpdateCallbackSetWhileRunningIsCalledEveryFrameFromThen) {
  Tween& t = TenInOneSecond();
  platform::TweenHandle h = t.Handle();
  StepSeconds(0.25);
  int updates = 0;
  h.Get()->OnUpdate([&] { ++updates; });
  StepSeconds(0.5);
  EXPECT_EQ(updates, 30);
  EXPECT_NEAR(value, 7.5f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_EQ(updates, 45);  // the frame that lands on the end counts too, then no more
  EXPECT_EQ(value, 10.0f);
}

TEST_F(MotionTween, ANodeDestroyedDuringThePassStopsItsLaterTweensUntouched) {
  Node* doomed = Node::Create("doomed");
  int completions = 0;
  // The first tween frees the node outright, before the node's own tween gets its turn.
  Tween::Value(0, 1, 1.0f, [&](float) {
    if (doomed) engine->GetLifecycle().DestroyNow(*std::exchange(doomed, nullptr));
  });
  platform::TweenHandle h = Tween::LocalMove(*doomed, {10, 0, 0}, 0.01f).OnComplete([&] { ++completions; }).Handle();
  Step();
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(completions, 0);
  Step();
  EXPECT_EQ(Manager().ActiveCount(), 1u);
}

TEST_F(MotionTween, AHandleOutlivesItsTweenEvenWhenTheSlotIsReused) {
  platform::TweenHandle first = TenInOneSecond().SetLoops(-1).Handle();
  first.Kill();
  EXPECT_NE(first.Get(), nullptr);  // marked, still in the manager until the pass sweeps it
  Step();
  EXPECT_EQ(first.Get(), nullptr);
  // The next tween takes the freed slot; the old handle must not see it.
  platform::TweenHandle second = TenInOneSecond().Handle();
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_FALSE(first.IsActive());
  first.Kill();  // a no-op, not a kill of the new tenant
  EXPECT_TRUE(second.IsActive());
  Reset();  // the engine, its manager and its tweens are gone
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_FALSE(second.IsActive());
}

TEST_F(MotionTween, TweensThatComeAndGoReuseTheirSlots) {
  Node* node = Node::Create("pulse");
  auto wave = [&] {
    for (int i = 0; i < 100; ++i) Tween::Scale(*node, 1.0f + 0.01f * static_cast<float>(i), 0.1f);
  };
  wave();
  StepSeconds(0.2);
  const std::size_t slots = Manager().PooledSlots();
  EXPECT_GE(slots, 100u);
  for (int round = 0; round < 5; ++round) {
    wave();
    StepSeconds(0.2);
  }
  EXPECT_EQ(Manager().PooledSlots(), slots);
  EXPECT_EQ(Manager().ActiveCount(), 0u);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 1.99f);  // the last made of each wave wins
}

// A slot freed and taken again must not carry the old tenant's link: the old node's death
// stops nothing of the new tenant's, and a node outliving some of its tweens still stops
// the others.
TEST_F(MotionTween, ANodesDeathStopsOnlyTheTweensStillMovingIt) {
  Node* first = Node::Create("first");
  Node* second = Node::Create("second");
  Tween::LocalMoveX(*first, 1.0f, 0.1f);  // done and swept: the next tweens take its slot
  platform::TweenHandle killedEarly = Tween::LocalMoveY(*first, 5.0f, 1.0f).Handle();
  StepSeconds(0.2);
  killedEarly.Kill();
  Step();
  platform::TweenHandle reused = Tween::LocalMoveX(*second, 10.0f, 1.0f).SetEase(Ease::Linear).Handle();
  platform::TweenHandle alsoFirst = Tween::Scale(*first, 3.0f, 1.0f).Handle();
  StepSeconds(0.5);
  Node::Destroy(first);
  Step();
  StepSeconds(0.25);
  EXPECT_FALSE(alsoFirst.IsActive());
  EXPECT_TRUE(reused.IsActive());
  EXPECT_NEAR(second->LocalPosition().x, 10.0f * (46.0f / 60.0f), 1e-3f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(second->LocalPosition().x, 10.0f);
}

struct LoopChangeCase {
  const char* name;
  LoopType from, to;
  float valueAfter;  // 1/60 s after the change, a quarter into the second pass
};

// Changing the loops of a running tween turns the pass it is in at once.
TEST_F(MotionTween, LoopsChangedMidPassTakeEffectOnTheNextFrame) {
  const std::vector<LoopChangeCase> cases = {
      {"restart to yoyo", LoopType::Restart, LoopType::Yoyo, 10.0f * (1.0f - 16.0f / 60.0f)},
      {"yoyo to restart", LoopType::Yoyo, LoopType::Restart, 10.0f * (16.0f / 60.0f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0.0f;
    platform::TweenHandle h = TenInOneSecond().SetLoops(3, c.from).Handle();
    StepSeconds(1.25);
    h.Get()->SetLoops(3, c.to);
    Step();
    EXPECT_NEAR(value, c.valueAfter, 1e-3f);
    h.Kill();
    Step();
  }
}

struct EndCase {
  const char* name;
  void (*end)(Tween& tween, int& target);
};

// However a tween ends, it leaves its slot to the next one: a game that keeps making and
// ending tweens this way never grows the pool.
TEST_F(MotionTween, TweensEndedEveryWayLeaveTheirSlotsToTheNext) {
  const std::vector<EndCase> cases = {
      {"finish", [](Tween&, int&) {}},
      {"kill", [](Tween& t, int&) { t.Kill(); }},
      {"kill completing", [](Tween& t, int&) { t.Kill(true); }},
      {"complete", [](Tween& t, int&) { t.Complete(); }},
      {"kill by target", [](Tween&, int& target) { Tween::KillAll(&target); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t slots = 0;
    for (int round = 0; round < 4; ++round) {
      int target = 0;
      std::vector<platform::TweenHandle> made;
      for (int i = 0; i < 100; ++i) made.push_back(TenInOneSecond().SetTarget(&target).Handle());
      Step();
      for (auto& h : made)
        if (Tween* t = h.Get()) c.end(*t, target);
      StepSeconds(1.0);
      EXPECT_EQ(Manager().ActiveCount(), 0u);
      if (round == 0) slots = Manager().PooledSlots();
      EXPECT_EQ(Manager().PooledSlots(), slots);
      for (auto& h : made) EXPECT_EQ(h.Get(), nullptr);
    }
  }
}

// A tween killed by a later one's callback, after its own turn in the pass and while every
// other tween goes on, leaves the manager all the same.
TEST_F(MotionTween, ATweenKilledAfterItsTurnInThePassLeavesTheManager) {
  int target = 0;
  platform::TweenHandle early = TenInOneSecond().SetLoops(-1).SetTarget(&target).Handle();
  platform::TweenHandle killer = Tween::Value(0, 1, 1.0f, [&target](float v) {
                                   if (v >= 0.45f) Tween::KillAll(&target);
                                 })
                                     .SetEase(Ease::Linear)
                                     .SetLoops(-1)
                                     .Handle();
  StepSeconds(0.5);
  EXPECT_FALSE(early.IsActive());
  const float held = value;
  Step();
  EXPECT_EQ(early.Get(), nullptr);
  EXPECT_TRUE(killer.IsActive());
  StepSeconds(0.5);
  EXPECT_EQ(value, held);
}

// Each kind of tween runs its frames through the formula of its ease picked when the ease is
// set, so every ease must drive every kind exactly as Evaluate says, from the default ease on,
// and a new ease must take over from the next frame.
TEST_F(MotionTween, EveryEaseDrivesEveryKindFrameByFrameExactlyAsEvaluateSays) {
  struct Kind {
    const char* name;
    Tween& (*make)(Node& node, float& value);
    float (*read)(const Node& node, float value);
    float origin;  // the value at the start; every kind runs 10 from there
  };
  const std::vector<Kind> kinds = {
      {"value", [](Node&, float& v) -> Tween& { return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f); },
       [](const Node&, float v) { return v; }, 0.0f},
      {"local x", [](Node& n, float&) -> Tween& { return Tween::LocalMoveX(n, 10.0f, 1.0f); },
       [](const Node& n, float) { return n.LocalPosition().x; }, 0.0f},
      {"local move", [](Node& n, float&) -> Tween& { return Tween::LocalMove(n, {0, 10, 0}, 1.0f); },
       [](const Node& n, float) { return n.LocalPosition().y; }, 0.0f},
      {"scale", [](Node& n, float&) -> Tween& { return Tween::Scale(n, Vector3{1, 1, 11}, 1.0f); },
       [](const Node& n, float) { return n.LocalScale().z; }, 1.0f},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    for (int i = -1; i <= static_cast<int>(Ease::InOutBounce); ++i) {
      const Ease ease = i < 0 ? Ease::OutQuad : static_cast<Ease>(i);  // -1: the default, never set
      SCOPED_TRACE(i < 0 ? std::string("default") : std::string(platform::EaseName(ease)));
      Node* node = Node::Create("eased");
      float value = 0.0f;
      Tween& tween = kind.make(*node, value);
      if (i >= 0) tween.SetEase(ease);
      platform::TweenHandle h = tween.Handle();
      for (int frame = 1; frame < 60; frame += 7) {
        Step(frame == 1 ? 1 : 7);
        // A pass of 1 s: the progress before the ease is the normalised time itself.
        const float t = h.Get()->NormalizedTime();
        ASSERT_EQ(kind.read(*node, value), kind.origin + 10.0f * platform::Evaluate(ease, t)) << "t = " << t;
      }
      // The last ease of the list takes over from the next frame.
      h.Get()->SetEase(Ease::InOutBounce);
      Step(1);
      EXPECT_EQ(kind.read(*node, value), kind.origin + 10.0f * platform::Evaluate(Ease::InOutBounce, h.Get()->NormalizedTime()));
      h.Kill();
      Node::Destroy(node);
      Step(1);
    }
  }
}

struct PathReuseCase {
  const char* name;
  std::vector<Vector3> before;  // the slot's last tenant
  std::vector<Vector3> after;
  platform::PathType type;
  Vector3 middle;  // where the second walk stands halfway through
};

// A path tween takes the points and samples its slot kept from the last one: the walk must
// be its own, whatever the last tenant held.
TEST_F(MotionTween, APathTweenInAReusedSlotWalksItsOwnPoints) {
  const std::vector<PathReuseCase> cases = {
      {"a short line after a long curve",
       {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}, {15, 5, 0}, {20, 0, 0}, {25, 5, 0}},
       {{0, 0, 0}, {0, 4, 0}},
       platform::PathType::Linear,
       {0, 2, 0}},
      {"a long line after a short one",
       {{0, 0, 0}, {1, 0, 0}},
       {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}},
       platform::PathType::Linear,
       {2, 2, 0}},
      {"a curve after a line",
       {{0, 0, 0}, {9, 0, 0}},
       {{0, 0, 0}, {5, 3, 0}, {10, 0, 0}},
       platform::PathType::CatmullRom,
       {5, 3, 0}},
  };
  for (const PathReuseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Node* node = Node::Create("walker");
    Tween::Path(*node, c.before, 0.5f, c.type);
    StepSeconds(1.0);  // ended and swept: the next tween takes its slot
    ASSERT_EQ(Manager().ActiveCount(), 0u);
    std::vector<int> reached;
    Tween::Path(*node, c.after, 2.0f, c.type).SetEase(Ease::Linear).OnWaypoint([&](int i) { reached.push_back(i); });
    StepSeconds(1.0);
    EXPECT_NEAR(Vector3::Distance(node->LocalPosition(), c.middle), 0.0f, 1e-3f);
    StepSeconds(1.0);
    EXPECT_EQ(node->LocalPosition(), c.after.back());
    std::vector<int> every(c.after.size());
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = static_cast<int>(i);
    EXPECT_EQ(reached, every);
  }
}

struct CallbackKindCase {
  const char* name;
  void (*set)(Tween& tween, std::shared_ptr<int> token);
};

// A tween's callbacks and what they hold go when the tween leaves its slot: the next tenant
// runs none of them, and a capture that keeps something alive lets it go.
TEST_F(MotionTween, CallbacksAndTheirCapturesLeaveWithTheirTween) {
  const std::vector<CallbackKindCase> cases = {
      {"complete", [](Tween& t, std::shared_ptr<int> token) { t.OnComplete([token] { ++*token; }); }},
      {"update", [](Tween& t, std::shared_ptr<int> token) { t.OnUpdate([token] { ++*token; }); }},
      {"step", [](Tween& t, std::shared_ptr<int> token) { t.OnStepComplete([token] { ++*token; }); }},
      {"waypoint", [](Tween& t, std::shared_ptr<int> token) { t.OnWaypoint([token](int) { ++*token; }); }},
  };
  for (const CallbackKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Node* node = Node::Create("walker");
    auto token = std::make_shared<int>(0);
    c.set(Tween::Path(*node, {{0, 0, 0}, {1, 0, 0}}, 0.1f), token);
    StepSeconds(0.5);
    const int calls = *token;
    EXPECT_GT(calls, 0);
    EXPECT_EQ(token.use_count(), 1) << "the ended tween still holds its capture";
    // The same slot, a tenant of the same kind with no callbacks of its own.
    Tween::Path(*node, {{0, 0, 0}, {2, 0, 0}}, 0.1f);
    StepSeconds(0.5);
    EXPECT_EQ(*token, calls);
  }
}

// Any callable whose captures fit: one that owns what it captures, a std::function passed on;
// an empty one is no callback at all.
TEST_F(MotionTween, CallbacksTakeMoveOnlyCapturesAndPassedOnFunctions) {
  int owned = 0;
  int passed = 0;
  std::function<void()> passedOn = [&passed] { ++passed; };
  TenInOneSecond()
      .OnComplete([&owned, p = std::make_unique<int>(5)] { owned += *p; })
      .OnStepComplete(std::function<void()>());
  Tween::Value(0, 1, 0.5f, [](float) {}).OnComplete(passedOn);
  StepSeconds(1.0);
  EXPECT_EQ(owned, 5);
  EXPECT_EQ(passed, 1);
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "tween")) << "an empty callback was called";
}

}  // namespace
