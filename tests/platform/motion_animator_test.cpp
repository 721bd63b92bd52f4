/*
 * Exercises the animator as a state machine: states with a duration that loop or play once, joined
 * by transitions on a trigger, a bool, a float threshold or the end of a state. The tests build an
 * animator from prefab JSON, change its state or parameters, and step frames to let time pass.
 * Play takes effect at once, while parameters are looked at only when a frame advances the
 * animator. Normalized time is the time spent in a state divided by its duration.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/motion/animator.h"
#include "platform/motion/motion_components.h"
#include "platform/node.h"
#include "support/engine_fixture.h"

namespace {

using platform::Animator;
using platform::Node;

class MotionAnimator : public testing_support::EngineFixture {
 protected:
  // Without this the prefab's "Animator" entry would be an unknown component type, and Gun would
  // have no animator to return.
  MotionAnimator() { platform::RegisterMotionComponents(engine->GetRegistry()); }
  // Turns seconds into frames at 60 a second. Rounding keeps a product that falls a hair short of
  // a whole number from losing a frame.
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }
  // A gun: idle and running loop; firing and reloading play once.
  Animator* Gun(nlohmann::json extraTransitions = nlohmann::json::array()) {
    // The JSON library reads a brace list as an object if each element is a pair starting with a
    // string, and as an array otherwise, so this is an array of three objects. The Reload
    // transition has no "from" and can be taken from any state.
    nlohmann::json transitions = {
        {{"from", "Gun_02"}, {"to", "Gun_01"}, {"onFinish", true}},
        {{"to", "Gun_05"}, {"trigger", "Reload"}},
        {{"from", "Gun_04"}, {"to", "Gun_01"}, {"bool", "Run"}, {"value", true}},
    };
    for (auto& t : extraTransitions) transitions.push_back(t);
    nlohmann::json tree = {{"name", "gun1"},
                           {"components",
                            {{{"type", "Animator"},
                              {"defaultState", "Gun_04"},
                              {"states",
                               {{{"name", "Gun_01"}, {"duration", 1.0}, {"loop", true}},
                                {{"name", "Gun_02"}, {"duration", 0.5}},
                                {{"name", "Gun_04"}, {"duration", 2.0}, {"loop", true}},
                                {{"name", "Gun_05"}, {"duration", 1.0}}}},
                              {"transitions", transitions}}}}};
    Node* n =
        engine->GetPrefabs().Instantiate(std::make_shared<const nlohmann::json>(std::move(tree)), nullptr, "test");
    return n->GetComponent<Animator>();
  }
};

TEST_F(MotionAnimator, StartsInTheDefaultStateAndPlayJumpsToAStateFromItsStart) {
  Animator* a = Gun();
  EXPECT_EQ(a->CurrentState(), "Gun_04");
  StepSeconds(0.5);
  // Half a second of a state that lasts 2 seconds is a quarter of it.
  EXPECT_NEAR(a->NormalizedTime(), 0.25f, 1e-4f);
  EXPECT_TRUE(a->Play("Gun_01"));
  EXPECT_TRUE(a->IsInState("Gun_01"));
  EXPECT_EQ(a->NormalizedTime(), 0.0f);
  StepSeconds(2.5);
  EXPECT_NEAR(a->NormalizedTime(), 2.5f, 1e-4f);  // a looping state counts its loops
  EXPECT_TRUE(a->Play("Gun_01"));                 // replaying the current state restarts it
  EXPECT_EQ(a->NormalizedTime(), 0.0f);
}

TEST_F(MotionAnimator, StateEnteredListenersHearPlayAndTransitionsUntilRemoved) {
  Animator* a = Gun();
  std::vector<std::string> entered;
  const int id = a->AddStateEnteredListener([&](const std::string& s) { entered.push_back(s); });
  a->Play("Gun_02");
  StepSeconds(0.6);  // Gun_02 ends and hands over to Gun_01
  a->RemoveStateEnteredListener(id);
  a->Play("Gun_05");
  EXPECT_EQ(entered, (std::vector<std::string>{"Gun_02", "Gun_01"}));
}

TEST_F(MotionAnimator, PlayingAnUnknownStateWarnsAndKeepsTheCurrentOne) {
  Animator* a = Gun();
  EXPECT_FALSE(a->Play("Gun_99"));
  EXPECT_EQ(a->CurrentState(), "Gun_04");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no state 'Gun_99'"));
}

TEST_F(MotionAnimator, ANonLoopingStateFinishesOnceAndItsExitTransitionFollows) {
  Animator* a = Gun();
  std::vector<std::string> finished;
  a->OnStateFinished([&](const std::string& s) { finished.push_back(s); });
  a->Play("Gun_02");
  StepSeconds(0.25);
  EXPECT_TRUE(a->IsInState("Gun_02"));
  // Twice 15 frames reach the duration of 0.5 seconds exactly, and the finish and the move to
  // Gun_01 both happen in that last frame.
  StepSeconds(0.25);
  EXPECT_EQ(finished, (std::vector<std::string>{"Gun_02"}));
  EXPECT_TRUE(a->IsInState("Gun_01"));
  StepSeconds(3.0);
  EXPECT_EQ(finished.size(), 1u);  // looping states never finish
}

TEST_F(MotionAnimator, AStateWithoutExitRestsAtItsEnd) {
  Animator* a = Gun();
  int finished = 0;
  a->OnStateFinished([&](const std::string&) { ++finished; });
  a->Play("Gun_05");
  StepSeconds(2.0);
  EXPECT_TRUE(a->IsInState("Gun_05"));
  EXPECT_TRUE(a->StateFinished());
  // No transition leaves Gun_05 on finishing, so its time stops at 1 instead of running on to 2,
  // and the listener is called once.
  EXPECT_EQ(a->NormalizedTime(), 1.0f);
  EXPECT_EQ(finished, 1);
}

TEST_F(MotionAnimator, ATriggerMovesToTheStateItsTransitionNamesAndIsUsedUp) {
  Animator* a = Gun();
  a->SetTrigger("Reload");
  EXPECT_TRUE(a->IsInState("Gun_04"));  // transitions are taken when the animator advances
  Step();
  EXPECT_TRUE(a->IsInState("Gun_05"));
  StepSeconds(0.5);
  EXPECT_TRUE(a->IsInState("Gun_05"));  // the trigger was consumed: no re-entry
  EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-3f);
}

TEST_F(MotionAnimator, ATriggerNoTransitionUsesWaitsUntilOneDoes) {
  Animator* a = Gun({{{"from", "Gun_01"}, {"to", "Gun_02"}, {"trigger", "Fire"}}});
  a->SetTrigger("Fire");
  // No transition out of Gun_04 uses Fire, so the trigger stays set and is taken up once Gun_01 is
  // playing.
  Step();
  EXPECT_TRUE(a->IsInState("Gun_04"));
  a->Play("Gun_01");
  Step();
  EXPECT_TRUE(a->IsInState("Gun_02"));
}

TEST_F(MotionAnimator, BoolAndFloatParametersDriveTransitions) {
  Animator* a = Gun({{{"from", "Gun_01"}, {"to", "Gun_04"}, {"float", "Speed"}, {"less", 0.1}}});
  // Keeps the speed above the limit of 0.1, so that the way back to Gun_04 stays closed until it
  // is lowered.
  a->SetFloat("Speed", 1.0f);
  a->SetBool("Run", true);
  Step();
  EXPECT_TRUE(a->IsInState("Gun_01"));
  EXPECT_TRUE(a->GetBool("Run"));
  // Run has to be cleared as well, or Gun_04 would lead straight back to Gun_01.
  a->SetBool("Run", false);
  a->SetFloat("Speed", 0.0f);
  Step();
  EXPECT_TRUE(a->IsInState("Gun_04"));
}

TEST_F(MotionAnimator, TimeScaleAndSpeedSetHowFastStatesPlay) {
  Animator* a = Gun();
  a->Play("Gun_05");
  a->speed = 2.0f;
  StepSeconds(0.25);
  // A quarter of a second at double speed covers half of the one-second state.
  EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-3f);
  engine->GetTime().timeScale = 0.0;
  StepSeconds(1.0);
  EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-3f);
}

TEST_F(MotionAnimator, AnInactiveAnimatorStandsStill) {
  Animator* a = Gun();
  a->Play("Gun_05");
  a->GetNode().SetActive(false);
  StepSeconds(0.5);
  a->GetNode().SetActive(true);
  // Deactivating kept both the state and its time: the 30 frames in between count for nothing.
  EXPECT_EQ(a->NormalizedTime(), 0.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-3f);
}

TEST_F(MotionAnimator, TransitionsToUnknownStatesAreRefusedAtLoad) {
  // The first transition names a state that does not exist; the second has no condition that could
  // ever set it off.
  Gun({{{"to", "Nowhere"}, {"trigger", "Go"}}, {{"from", "Gun_01"}, {"to", "Gun_02"}}});
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "unknown state 'Nowhere'"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "has no trigger"));
}

TEST_F(MotionAnimator, ADestroyedAnimatorIsDroppedSafely) {
  Animator* a = Gun();
  Animator* b = Gun();
  // Only marks the node, so the first animator goes away at the end of the next frame, and the
  // second has to keep advancing through the frames after it.
  Node::Destroy(&a->GetNode());
  StepSeconds(0.5);
  b->Play("Gun_05");
  StepSeconds(0.5);
  EXPECT_NEAR(b->NormalizedTime(), 0.5f, 1e-3f);
}

}  // namespace
