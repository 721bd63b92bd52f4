/*
 * Runs the tween components that sit on nodes, inside a stepped engine. A test gets its component
 * from Panel, from AddComponent or from a layout tree, plays it, steps whole frames and then reads
 * the node, the component's enabled flag or the log. The enabled flag is the running state:
 * playing sets it, reaching the end of a one-shot tween clears it, and clearing it by hand freezes
 * the tween. Most tweens last 1 s and run linearly, so the expected value is simply the share of
 * the second played.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/motion/motion_components.h"
#include "platform/motion/tween_targets.h"
#include "platform/motion/ui_tweens.h"
#include "platform/node.h"
#include "support/engine_fixture.h"

namespace {

using platform::Node;
using platform::TweenScale;
using platform::UITweener;
using platform::Vector3;

class MotionUITweener : public testing_support::EngineFixture {
 protected:
  // Layouts name components by a type string, so the types must be in the registry before
  // FromLayout can build them.
  MotionUITweener() { platform::RegisterMotionComponents(engine->GetRegistry()); }
  // Rounds to the nearest frame, so a product just below a whole number does not lose one: 0.25 s
  // is 15 frames, 1.25 s is 75.
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
  Node* FromLayout(nlohmann::json tree) {
    return engine->GetPrefabs().Instantiate(std::make_shared<const nlohmann::json>(std::move(tree)), nullptr, "test");
  }
  // A disabled scale tween 0 -> 1 over 1 s.
  TweenScale* Panel() {
    Node* n = Node::Create("Setting");
    auto* t = n->AddComponent<TweenScale>();
    // Switched off before the first frame is stepped, so the node keeps its own scale until a test
    // plays the tween.
    t->SetEnabled(false);
    t->from = Vector3::Zero();
    t->to = Vector3::One();
    t->duration = 1.0f;
    return t;
  }
};

TEST_F(MotionUITweener, PlayingForwardRunsFromTheStartToTheEndThenDisablesAndReportsFinished) {
  TweenScale* t = Panel();
  int finished = 0;
  t->AddOnFinished([&] { ++finished; });
  t->PlayForward();
  EXPECT_TRUE(t->Enabled());
  StepSeconds(0.5);
  EXPECT_NEAR(t->GetNode().LocalScale().x, 0.5f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_EQ(t->GetNode().LocalScale(), Vector3::One());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(t->Enabled());
  // A second more shows that the finished tween stays off: another pass would report a second
  // finish.
  StepSeconds(1.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(MotionUITweener, PlayingInReverseReturnsFromWhereItStands) {
  TweenScale* t = Panel();
  t->PlayForward();
  StepSeconds(0.75);
  t->PlayReverse();
  StepSeconds(0.25);
  // 0.75 forward less 0.25 back is 0.5. A reverse that jumped to the end first would stand at 0.75
  // here.
  EXPECT_NEAR(t->GetNode().LocalScale().x, 0.5f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_EQ(t->GetNode().LocalScale(), Vector3::Zero());
  EXPECT_FALSE(t->Enabled());
  EXPECT_FALSE(t->IsForward());
}

TEST_F(MotionUITweener, ResetToBeginningSetsTheStartOfTheCurrentDirectionAtOnce) {
  TweenScale* t = Panel();
  t->PlayForward();
  StepSeconds(0.5);
  t->ResetToBeginning();
  // No frame is stepped in between: the reset itself must write the value to the node.
  EXPECT_EQ(t->GetNode().LocalScale(), Vector3::Zero());
  EXPECT_EQ(t->Factor(), 0.0f);
  t->PlayReverse();
  // In reverse the start is `to`, so the same call now gives one instead of zero.
  t->ResetToBeginning();
  EXPECT_EQ(t->GetNode().LocalScale(), Vector3::One());
}

TEST_F(MotionUITweener, DisablingFreezesTheTweenWhereItStands) {
  TweenScale* t = Panel();
  t->PlayForward();
  StepSeconds(0.25);
  t->SetEnabled(false);
  StepSeconds(1.0);
  EXPECT_NEAR(t->GetNode().LocalScale().x, 0.25f, 1e-3f);
  t->SetEnabled(true);
  StepSeconds(0.25);
  // The second spent disabled does not count: 0.25 s before and 0.25 s after make 0.5, not the end
  // value.
  EXPECT_NEAR(t->GetNode().LocalScale().x, 0.5f, 1e-3f);
}

TEST_F(MotionUITweener, AClosingCallbackMayClearTheCallbacksWhileTheyRun) {
  // The settings panel: a finish callback that clears the callbacks and hides the panel.
  TweenScale* t = Panel();
  int later = 0;
  t->AddOnFinished([t] {
    t->ClearOnFinished();
    t->GetNode().SetActive(false);
  });
  t->AddOnFinished([&] { ++later; });  // added before the clear: still runs this time
  t->PlayForward();
  StepSeconds(1.0);
  EXPECT_FALSE(t->GetNode().ActiveSelf());
  EXPECT_EQ(later, 1);
  // The callback hid the node, so it must be active again before the reverse run can step. That
  // run finishes with no callbacks left: `later` stays at 1 and nothing hides the node again.
  t->GetNode().SetActive(true);
  t->PlayReverse();
  StepSeconds(1.0);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(t->GetNode().ActiveSelf());
}

TEST_F(MotionUITweener, DelayRunsAgainAfterEachResetAndUnscaledTweensIgnoreThePause) {
  TweenScale* scaled = Panel();
  TweenScale* real = Panel();
  for (TweenScale* t : {scaled, real}) {
    t->delay = 0.5f;
    t->PlayForward();
  }
  real->ignoreTimeScale = true;
  StepSeconds(0.5);
  // One is the node's own scale and `from` is zero, so this also shows that the start value is not
  // written while the delay runs.
  EXPECT_EQ(scaled->GetNode().LocalScale(), Vector3::One());  // untouched during the delay
  engine->GetTime().timeScale = 0.0;
  StepSeconds(0.5);
  EXPECT_EQ(scaled->GetNode().LocalScale(), Vector3::One());
  EXPECT_NEAR(real->GetNode().LocalScale().x, 0.5f, 1e-3f);
  engine->GetTime().timeScale = 1.0;
  // The reset writes zero at once and starts the delay afresh. After 0.25 s of the 0.5 s delay the
  // scale is still zero; without the new delay it would be 0.25.
  real->ResetToBeginning();
  StepSeconds(0.25);
  EXPECT_EQ(real->GetNode().LocalScale(), Vector3::Zero());  // waiting out the delay again
}

struct StyleCase {
  const char* style;
  float valueAt1_25s;
  bool enabledAfter;
};

TEST_F(MotionUITweener, LayoutFieldsSetTheTweenAndItsStyle) {
  // At 1.25 s Once holds its end value 1, Loop has wrapped to 0.25, and PingPong is on its way
  // back at 1 - 0.25 = 0.75. Only Once has switched itself off.
  for (const StyleCase c :
       {StyleCase{"Once", 1.0f, false}, StyleCase{"Loop", 0.25f, true}, StyleCase{"PingPong", 0.75f, true}}) {
    SCOPED_TRACE(c.style);
    Node* n = FromLayout({{"name", "Icon"},
                          {"components",
                           {{{"type", "TweenPosition"},
                             {"from", {0, 0, 0}},
                             {"to", {1, 0, 0}},
                             {"duration", 1.0},
                             {"style", c.style},
                             {"ease", "Linear"}}}}});
    auto* t = n->GetComponent<platform::TweenPosition>();
    ASSERT_NE(t, nullptr);
    // Nothing calls PlayForward: a tween from a layout starts enabled unless the layout says
    // otherwise.
    StepSeconds(1.25);
    EXPECT_NEAR(n->LocalPosition().x, c.valueAt1_25s, 1e-3f);
    EXPECT_EQ(t->Enabled(), c.enabledAfter);
  }
}

TEST_F(MotionUITweener, ATweenDisabledInTheLayoutLeavesTheNodeAloneUntilPlayed) {
  Node* n = FromLayout(
      {{"name", "BoxDropIcon"},
       {"position", {5, 5, 0}},
       {"components", {{{"type", "TweenPosition"}, {"from", {0, 100, 0}}, {"to", {0, 0, 0}}, {"enabled", false}}}}});
  StepSeconds(1.0);
  EXPECT_EQ(n->LocalPosition(), (Vector3{5, 5, 0}));
  n->GetComponent<platform::TweenPosition>()->PlayForward();
  // The layout gives no duration, so the default of 1 s applies and this step reaches the end
  // exactly.
  StepSeconds(1.0);
  EXPECT_EQ(n->LocalPosition(), (Vector3{0, 0, 0}));
}

TEST_F(MotionUITweener, MalformedLayoutFieldsWarnAndKeepDefaults) {
  Node* n = FromLayout(
      {{"name", "Tip"},
       {"components",
        {{{"type", "TweenScale"}, {"duration", "long"}, {"ease", "Wobbly"}, {"style", "Twice"}, {"to", {2, 2}}}}}});
  auto* t = n->GetComponent<TweenScale>();
  EXPECT_EQ(t->duration, 1.0f);
  EXPECT_EQ(t->ease, platform::Ease::Linear);
  EXPECT_EQ(t->style, UITweener::Style::Once);
  EXPECT_EQ(t->to, Vector3::One());
  // One warning for each bad field: a text duration, an unknown ease, an unknown style and a
  // vector with two numbers instead of three. The exact count also rules out repeats.
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 4u);
}

// Alpha and colour share one field, so an alpha tween and a colour tween on the same node both
// write to the same `a`.
class FakeGraphic final : public platform::Component, public platform::IAlphaTarget, public platform::IColorTarget {
 public:
  float GetAlpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  platform::Color GetColor() const override { return color; }
  void SetColor(platform::Color c) override { color = c; }
  platform::Color color;
};

TEST_F(MotionUITweener, AlphaAndColourTweensDriveTheGraphicOnTheirNodeOrTheOwnersSetter) {
  Node* n = Node::Create("BulletInfo");
  auto* graphic = n->AddComponent<FakeGraphic>();
  auto* fade = n->AddComponent<platform::TweenAlpha>();
  fade->from = 1.0f;
  fade->to = 0.0f;
  StepSeconds(0.5);
  EXPECT_NEAR(graphic->color.a, 0.5f, 1e-3f);

  float ownAlpha = 1.0f;
  Node* plain = Node::Create("Label");
  auto* own = plain->AddComponent<platform::TweenAlpha>();
  own->to = 0.0f;
  // This node has no graphic, so the setter is the only way the fade can show. It captures a local
  // by reference, which must live as long as frames are stepped.
  own->SetTarget([&](float a) { ownAlpha = a; });
  auto* tint = n->AddComponent<platform::TweenColor>();
  tint->to = platform::Color{1, 0, 0, 1};
  StepSeconds(0.5);
  EXPECT_NEAR(ownAlpha, 0.5f, 1e-3f);
  // Only green is checked: the fade on this node is still running and writes alpha as well.
  EXPECT_NEAR(graphic->color.g, 0.5f, 1e-3f);
}

TEST_F(MotionUITweener, AnAlphaTweenWithNothingToFadeWarnsOnce) {
  Node* n = Node::Create("Empty");
  n->AddComponent<platform::TweenAlpha>()->to = 0.0f;
  StepSeconds(0.5);
  // The tween runs for 30 frames without a target but must warn once, not every frame.
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Empty"));
}

TEST_F(MotionUITweener, RotationTweensInterpolateAngleByAngle) {
  Node* n = Node::Create("gunImage");
  auto* wobble = n->AddComponent<platform::TweenRotation>();
  wobble->to = {0, 0, 180};
  StepSeconds(0.5);
  // A half turn has no shortest way, so a blend of rotations could pass through 90 or 270. Going
  // angle by angle from 0 to 180 fixes it at 90.
  EXPECT_NEAR(n->LocalEulerAngles().z, 90.0f, 0.05f);
}

}  // namespace
