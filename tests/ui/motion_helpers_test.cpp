// The designers' motion components: path walkers, tween cycles and replays, hopping nodes,
// random drops and the hold-to-fire button.
#include <set>

#include <gtest/gtest.h>

#include "core/pool_manager.h"
#include "helpers_fixture.h"
#include "platform/motion/tween.h"
#include "platform/motion/ui_tweens.h"
#include "platform/ui/button.h"
#include "ui/on_button_press.h"
#include "ui/random_pos_tween.h"
#include "ui/range_random.h"
#include "ui/self_tween.h"
#include "ui/tween_loop.h"
#include "ui/tween_open.h"
#include "ui/tween_settings.h"

namespace {

using helpers_test::HelpersFixture;
using nlohmann::json;
using platform::Node;
using platform::Vector3;

// Builds nodes from JSON component lists, steps the engine in 1/60 s frames and compares
// positions, active flags and tween factors with times worked out by hand. Timed tests count from
// the build: their sample tables hold rising times, and the loops step only the gap to the next
// sample. A new showing is made with SetActive(false) followed by SetActive(true), and where a
// component may act only in a later frame the test steps a frame or two before it looks. Each
// section has a fixture, some with builders for their layouts.
int CountOn(const Node& node, auto isKind) {
  int n = 0;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) n += isKind(node.ComponentAt(i)) ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- SelfTween

class SelfTweenTest : public HelpersFixture {
 protected:
  // With a speed of 1 unit/s, distance along the path and seconds walked are the same number, so
  // expected positions can be read off the clock. `time` gives the wait at each waypoint by index
  // and may be shorter than the path: {0, 2} for three points gives the middle one 2 s and the
  // last one none.
  Node* Walker(json path, json time) {
    return Build(
        {{"name", "Walker"}, {"components", {{{"type", "SelfTween"}, {"path", path}, {"time", time}, {"speed", 1}}}}});
  }
};

TEST_F(SelfTweenTest, WaitsAtAWaypointWithAWaitingTimeEachTimeItIsReachedBothWays) {
  Node* walker = Walker({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 2});
  // At 1 unit/s: reaches x = 1 at 1 s, waits to 3 s, the end at 4 s, turns back (back and
  // forth by default), reaches x = 1 again at 5 s, waits to 7 s, the start at 8 s.
  struct Sample {
    double at;
    float x;
  };
  double now = 0;
  // The samples lie well away from the moments of arriving and leaving, so a frame of lag cannot
  // change which phase is seen. The tolerance of 0.05 is three frames of walking at 1/60 unit a
  // frame.
  for (Sample s : {Sample{0.5, 0.5f}, Sample{1.5, 1}, Sample{2.9, 1}, Sample{3.5, 1.5f}, Sample{4.5, 1.5f},
                   Sample{5.5, 1}, Sample{6.9, 1}, Sample{7.5, 0.5f}, Sample{8.5, 0.5f}}) {
    Seconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(walker->LocalPosition().x, s.x, 0.05) << "at " << s.at << " s";
  }
}

TEST_F(SelfTweenTest, StartsOverFromTheFirstPointEachTimeItIsShown) {
  Node* walker = Walker({{0, 0, 0}, {0, 3, 0}}, json::array());
  Seconds(1.5);
  EXPECT_NEAR(walker->LocalPosition().y, 1.5f, 0.05);
  walker->SetActive(false);
  walker->SetActive(true);
  Step(2);
  EXPECT_NEAR(walker->LocalPosition().y, 0, 0.05) << "back at the first point";
  Seconds(1);
  // A tween left over from the first showing would also move the node and spoil this position. The
  // two frames stepped above add at most 0.03, which the tolerance covers.
  EXPECT_NEAR(walker->LocalPosition().y, 1, 0.05) << "one tween only, at 1 unit/s";
}

TEST_F(SelfTweenTest, AnEmptyPathLeavesTheNodeAlone) {
  Node* walker = Walker(json::array(), json::array());
  // A place off the path's usual origin, so that a jump to a zero position would show.
  walker->SetLocalPosition({4, 5, 6});
  Seconds(1);
  EXPECT_EQ(walker->LocalPosition(), (Vector3{4, 5, 6}));
  EXPECT_FALSE(platform::Tween::IsTweening(walker));
}

TEST_F(SelfTweenTest, CompletingStopsTheTweensAndHidesTheNode) {
  Node* walker = Walker({{0, 0, 0}, {5, 0, 0}}, json::array());
  Seconds(1);
  ASSERT_TRUE(platform::Tween::IsTweening(walker));
  // Only 1 s of a 5 s path has passed, so this has to stop tweens in mid-walk, not ones that have
  // already ended.
  walker->GetComponent<ui::SelfTween>()->OnTweenComplete();
  EXPECT_FALSE(walker->ActiveSelf());
  Step();
  EXPECT_FALSE(platform::Tween::IsTweening(walker));
}

// ---------------------------------------------------------------- toolkit tween settings, TweenLoop, TweenOpen

class TweenWiring : public HelpersFixture {};

TEST_F(TweenWiring, LoopingTweensMakeOneTweenLoopWhoseCycleIsTheSumOfTheirDelays) {
  // Each TweenSettings stands right after the tween it is meant for. The last one leaves isNewLoop
  // out, so the rotation is the tween that must not be counted.
  Node* node = Build({{"name", "Pulse"},
                      {"components",
                       {{{"type", "TweenScale"}, {"duration", 0.1}, {"delay", 0.5}, {"to", {2, 2, 2}}},
                        {{"type", "TweenSettings"}, {"isNewLoop", true}},
                        {{"type", "TweenPosition"}, {"duration", 0.1}, {"delay", 0.25}, {"to", {10, 0, 0}}},
                        {{"type", "TweenSettings"}, {"isNewLoop", true}},
                        {{"type", "TweenRotation"}, {"duration", 0.1}, {"delay", 4}, {"to", {0, 0, 90}}},
                        {{"type", "TweenSettings"}}}}});
  // Two settings ask for a loop and each could add its own component. GetComponent returns a
  // single one and would not reveal a second, hence the count.
  EXPECT_EQ(CountOn(*node, [](auto* c) { return dynamic_cast<ui::TweenLoop*>(c) != nullptr; }), 1);
  auto* loop = node->GetComponent<ui::TweenLoop>();
  ASSERT_NE(loop, nullptr);
  // 0.5 + 0.25 = 0.75: only the delays count. Adding the two durations would give 0.95, and adding
  // the rotation's delay 4.75.
  EXPECT_FLOAT_EQ(loop->mLoopTime, 0.75f) << "the rotation does not loop";
  EXPECT_EQ(loop->tweens.size(), 2u);
}

TEST_F(TweenWiring, TheCycleReplaysTheLoopingTweensOneCycleAfterShowingAndStopsWhileHidden) {
  Node* node = Build({{"name", "Pulse"},
                      {"components",
                       {{{"type", "TweenScale"}, {"duration", 0.1}, {"delay", 0.5}, {"to", {2, 2, 2}}},
                        {{"type", "TweenSettings"}, {"isNewLoop", true}},
                        {{"type", "TweenPosition"}, {"duration", 0.1}, {"delay", 0.25}, {"to", {10, 0, 0}}},
                        {{"type", "TweenSettings"}, {"isNewLoop", true}}}}});
  auto* scale = node->GetComponent<platform::TweenScale>();
  auto* move = node->GetComponent<platform::TweenPosition>();
  // Both first plays are over by now: the scale ends at 0.5 + 0.1 = 0.6 s, the position at 0.25 +
  // 0.1 = 0.35 s.
  Seconds(0.7);
  ASSERT_FALSE(scale->Enabled()) << "played once and finished";
  ASSERT_FALSE(move->Enabled());
  Seconds(0.1);  // 0.8 s: past the 0.75 s cycle
  EXPECT_TRUE(scale->Enabled()) << "replayed";
  EXPECT_TRUE(move->Enabled());
  // The replay began at 0.75 s and its 0.25 s delay lasts until 1.0 s, so at 0.8 s the tween is
  // enabled but has not moved.
  EXPECT_FLOAT_EQ(move->Factor(), 0) << "from its beginning, waiting out its delay";

  // The replay started at 0.75 s, so the position ends at 1.1 s and the scale at 1.35 s.
  Seconds(0.6);  // 1.4 s: both finished their replay; the next one would come at 1.5 s
  ASSERT_FALSE(move->Enabled());
  ASSERT_FALSE(scale->Enabled());
  node->SetActive(false);
  // Four whole cycles of 0.75 s, so a cycle still counting while hidden would have replayed the
  // tweens.
  Seconds(3);
  node->SetActive(true);
  Step();
  EXPECT_FALSE(move->Enabled()) << "nothing replayed while hidden";
  EXPECT_EQ(move->Factor(), 1);
  Seconds(0.6);
  EXPECT_FALSE(move->Enabled()) << "no replay within the first cycle after showing";
  // The new cycle ends 0.75 s after showing and the position then waits until 1.0 s. A factor of 0
  // here can only come from a replay, since the finished tween stood at 1.
  Seconds(0.25);  // 0.85 s after showing
  EXPECT_FLOAT_EQ(move->Factor(), 0) << "replayed one cycle after showing";
}

TEST_F(TweenWiring, ATweenLoopWithoutLoopingTweensHasACycleOfNothingAndReplaysNothing) {
  // The TweenLoop is listed in the layout itself, and the scale has no settings that would make it
  // loop.
  Node* node = Build(
      {{"name", "Still"},
       {"components", {{{"type", "TweenScale"}, {"duration", 0.1}, {"to", {2, 2, 2}}}, {{"type", "TweenLoop"}}}}});
  auto* loop = node->GetComponent<ui::TweenLoop>();
  EXPECT_EQ(loop->mLoopTime, 0);
  EXPECT_TRUE(loop->tweens.empty());
  auto* scale = node->GetComponent<platform::TweenScale>();
  // A cycle of 0 s must not be taken as already over in each frame: that would restart the scale
  // again and again and leave it enabled.
  Seconds(1);
  EXPECT_FALSE(scale->Enabled());
  EXPECT_EQ(scale->Factor(), 1) << "finished once and left there";
}

TEST_F(TweenWiring, AnOpenTriggeredTweenReplaysFromItsBeginningEachTimeTheNodeIsShown) {
  Node* node = Build({{"name", "Popup"},
                      {"components",
                       {{{"type", "TweenScale"}, {"duration", 0.5}, {"from", {0, 0, 0}}, {"to", {1, 1, 1}}},
                        {{"type", "TweenSettings"}, {"triggerType", "_onOpen"}}}}});
  auto* open = node->GetComponent<ui::TweenOpen>();
  ASSERT_NE(open, nullptr);
  auto* scale = node->GetComponent<platform::TweenScale>();
  EXPECT_EQ(open->tween.Get(), scale);
  EXPECT_FALSE(open->isPausePlayer);
  Seconds(1);
  ASSERT_EQ(scale->Factor(), 1);
  node->SetActive(false);
  node->SetActive(true);
  // Read without stepping a frame: showing the node must itself put the tween back and apply its
  // starting scale, or the popup could appear at its old full size.
  EXPECT_EQ(scale->Factor(), 0);
  EXPECT_EQ(node->LocalScale(), Vector3::Zero());
  Seconds(0.25);
  // 0.25 s of a 0.5 s tween is a factor of 0.5. One frame is worth about 0.033 here, more than the
  // tolerance, so a start one frame late would fail.
  EXPECT_NEAR(scale->Factor(), 0.5, 0.02);
}

TEST_F(TweenWiring, ThePlayerPauseSwitchFreezesAndResumesAnOpenTweenOnlyWhileShown) {
  Node* node = Build({{"name", "Popup"},
                      {"components",
                       {{{"type", "TweenScale"}, {"duration", 1}, {"from", {0, 0, 0}}, {"to", {1, 1, 1}}},
                        {{"type", "TweenSettings"}, {"triggerType", "_onOpen"}, {"isPlayerPause", true}}}}});
  auto* open = node->GetComponent<ui::TweenOpen>();
  auto* scale = node->GetComponent<platform::TweenScale>();
  EXPECT_TRUE(open->isPausePlayer);
  Seconds(0.25);
  open->e_PausePlayer(true);
  // Taken right after the pause and compared exactly below, since a paused tween must not move at
  // all.
  const float frozen = scale->Factor();
  Seconds(0.5);
  EXPECT_EQ(scale->Factor(), frozen);
  open->e_PausePlayer(false);
  Seconds(0.25);
  // The tween goes on from where it stopped, to about 0.5. Had the 0.5 s of pause counted, it
  // would have reached its end at 1.
  EXPECT_NEAR(scale->Factor(), frozen + 0.25f, 0.02);

  node->SetActive(false);
  open->e_PausePlayer(true);
  node->SetActive(true);  // replays from the beginning, and the hidden switch did not count
  Seconds(0.25);
  // About 0.25 rules out both mistakes: a pause taken while hidden would leave 0, and going on
  // without a replay would give about 0.75.
  EXPECT_NEAR(scale->Factor(), 0.25f, 0.02);
}

TEST_F(TweenWiring, AClickTriggeredTweenRestartsOnEveryClickOfTheNodesButton) {
  Node* node = Build({{"name", "Btn"},
                      {"components",
                       {{{"type", "RectTransform"}},
                        {{"type", "Image"}},
                        {{"type", "Button"}},
                        {{"type", "TweenScale"}, {"duration", 0.2}, {"from", {1, 1, 1}}, {"to", {1.2, 1.2, 1.2}}},
                        {{"type", "TweenSettings"}, {"triggerType", "_onClick"}}}}});
  auto* scale = node->GetComponent<platform::TweenScale>();
  // Longer than the tween's 0.2 s, so anything played at showing is over and the click alone can
  // enable the scale again.
  Seconds(0.5);
  ASSERT_FALSE(scale->Enabled());
  // Raises the button's event directly, so the test depends on the settings having attached the
  // tween to it and not on pointer input.
  node->GetComponent<platform::widgets::Button>()->onClick.Invoke("Btn");
  EXPECT_TRUE(scale->Enabled());
  EXPECT_EQ(scale->Factor(), 0);
  Seconds(0.5);
  EXPECT_EQ(scale->Factor(), 1);
  EXPECT_EQ(node->GetComponent<ui::TweenOpen>(), nullptr) << "no open trigger";
}

TEST_F(TweenWiring, SettingsWithoutATweenWarnAndAddNothing) {
  // isNewLoop is set, so a TweenLoop would be wanted if there were a tween. Its absence shows that
  // the settings gave up before adding anything.
  Node* node = Build({{"name", "Bare"}, {"components", {{{"type", "TweenSettings"}, {"isNewLoop", true}}}}});
  EXPECT_EQ(node->GetComponent<ui::TweenLoop>(), nullptr);
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Warning, "TweenSettings on Bare: the node has no toolkit tween to set up"));
}

// ---------------------------------------------------------------- RandomPosTween

class RandomPosTweenTest : public HelpersFixture {
 protected:
  // The two children are there because vanishing switches the children off and not the hopper
  // itself.
  Node* Hopper(json places, bool random) {
    return Build({{"name", "Hopper"},
                  {"components", {{{"type", "RandomPosTween"}, {"isRandomPos", random}, {"listItem", places}}}},
                  {"children", {{{"name", "Body"}}, {{"name", "Shadow"}}}}});
  }
  // YieldCloseTime is how long the hopper stays shown before it vanishes, and YieldOpenTime how
  // long it stays hidden before it reappears. Place(5, 1, 0.5f) therefore gives a cycle of 1.5 s.
  static json Place(float x, float closeTime, float openTime) {
    return {{"pos", {x, 0, 0}}, {"YieldCloseTime", closeTime}, {"YieldOpenTime", openTime}};
  }
  // Shown and Hidden are not opposites: with one child on and the other off both are false. Tests
  // must ask for the state they expect and not negate the other one.
  static bool Shown(Node* hopper) { return hopper->Child(0)->ActiveSelf() && hopper->Child(1)->ActiveSelf(); }
  static bool Hidden(Node* hopper) { return !hopper->Child(0)->ActiveSelf() && !hopper->Child(1)->ActiveSelf(); }
};

TEST_F(RandomPosTweenTest, WithOnePlaceItVanishesAndReappearsThereForEverWithSmoke) {
  Node* hopper = Hopper({Place(5, 1, 0.5f)}, false);
  // Shown 1 s, hidden 0.5 s, over and over.
  struct Sample {
    double at;
    bool shown;
  };
  double now = 0;
  // Shown from 0 to 1 s, 1.5 to 2.5 s and 3 to 4 s, hidden in between. Each sample lies at least
  // 0.25 s from a switch.
  for (Sample s : {Sample{0.5, true}, Sample{1.25, false}, Sample{1.75, true}, Sample{2.75, false}, Sample{3.25, true},
                   Sample{4.25, false}}) {
    Seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(s.shown ? Shown(hopper) : Hidden(hopper), true) << "at " << s.at << " s";
    EXPECT_EQ(hopper->LocalPosition(), (Vector3{5, 0, 0})) << "at " << s.at << " s";
  }
  auto& pool = core::PoolManager::Instance();
  // A puff of smoke may still be playing or may already be back in the pool, so both counts are
  // added.
  EXPECT_GE(pool.ActiveCount("EF_yan") + pool.IdleCount("EF_yan"), 1u) << "smoke from the pool";
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "EF_yan")) << "the smoke effect exists";
}

TEST_F(RandomPosTweenTest, InListOrderItWalksThePlacesAndWrapsToTheFirst) {
  // With no hidden time each place lasts 1 s, so the samples fall in the middle of a stay.
  // Positions are compared exactly because the node jumps from place to place and does not glide.
  Node* hopper = Hopper({Place(0, 1, 0), Place(1, 1, 0), Place(2, 1, 0)}, false);
  auto* tween = hopper->GetComponent<ui::RandomPosTween>();
  double now = 0;
  for (auto [at, x, index] : {std::tuple{0.5, 0.0f, 0}, std::tuple{1.5, 1.0f, 1}, std::tuple{2.5, 2.0f, 2},
                              std::tuple{3.5, 0.0f, 0}, std::tuple{4.5, 1.0f, 1}}) {
    Seconds(at - now);
    now = at;
    EXPECT_EQ(hopper->LocalPosition().x, x) << "at " << at << " s";
    EXPECT_EQ(tween->nowIndex, index) << "at " << at << " s";
  }
}

TEST_F(RandomPosTweenTest, DrawnPlacesComeFromTheListAndAllOfThemTurnUp) {
  Node* hopper = Hopper({Place(10, 0.1f, 0), Place(20, 0.1f, 0), Place(30, 0.1f, 0)}, true);
  std::set<float> seen;
  // 300 frames are 5 s, room for up to about 50 draws at 0.1 s a place. With even draws, the
  // chance that one of the three places is missed is only a few in a billion.
  for (int i = 0; i < 300; ++i) {
    Step();
    seen.insert(hopper->LocalPosition().x);
  }
  // Comparing whole sets also rejects any other position seen on the way, such as the origin
  // before the first hop.
  EXPECT_EQ(seen, (std::set<float>{10, 20, 30}));
}

TEST_F(RandomPosTweenTest, HidingStopsTheCycleAndShowingStartsItAtTheFirstPlace) {
  Node* hopper = Hopper({Place(0, 1, 0), Place(7, 1, 0)}, false);
  Seconds(1.5);
  ASSERT_EQ(hopper->LocalPosition().x, 7);
  hopper->SetActive(false);
  Seconds(5);
  // Had the cycle run on while hidden, it would stand at 6.5 s by now, in the seventh stay, which
  // is at 0 and not at 7.
  EXPECT_EQ(hopper->LocalPosition().x, 7);
  hopper->SetActive(true);
  // Two frames are far less than a stay of 1 s, so a cycle that merely went on would still be at
  // 7.
  Step(2);
  EXPECT_EQ(hopper->LocalPosition().x, 0);
}

TEST_F(RandomPosTweenTest, NoPlacesMeansNoMovement) {
  // Random order is the harder case here, as there is nothing to draw from.
  Node* hopper = Hopper(json::array(), true);
  hopper->SetLocalPosition({3, 3, 3});
  Seconds(2);
  EXPECT_EQ(hopper->LocalPosition(), (Vector3{3, 3, 3}));
  EXPECT_TRUE(Shown(hopper));
}

// ---------------------------------------------------------------- RangeRandom

class RangeRandomTest : public HelpersFixture {};

TEST_F(RangeRandomTest, EachShowingDropsTheNodeOnceInsideTheBox) {
  struct Case {
    const char* what;
    Vector3 min, max;
  };
  // The boxes cover a single point, an ordinary range, corners in reverse order and default
  // corners. The checks below sort the corners on each axis, so the order in which they are given
  // must not matter.
  for (Case c : {Case{"equal corners", {1, 2, 3}, {1, 2, 3}}, Case{"a box", {-1, 0, 2}, {1, 0.5f, 4}},
                 Case{"corners given high first", {5, 5, 5}, {4, 4, 4}}, Case{"both at the origin", {}, {}}}) {
    Node* node = Build({{"name", "Drop"},
                        {"components",
                         {{{"type", "RangeRandom"},
                           {"Range_MinPos", {c.min.x, c.min.y, c.min.z}},
                           {"Range_MaxPos", {c.max.x, c.max.y, c.max.z}}}}}});
    // Outside all of the boxes, so a node that was not dropped fails the range checks.
    node->SetLocalPosition({100, 100, 100});
    for (int showing = 0; showing < 5; ++showing) {
      node->SetActive(false);
      node->SetActive(true);
      Step(2);
      const Vector3 p = node->LocalPosition();
      EXPECT_TRUE(p.x >= std::min(c.min.x, c.max.x) && p.x <= std::max(c.min.x, c.max.x)) << c.what;
      EXPECT_TRUE(p.y >= std::min(c.min.y, c.max.y) && p.y <= std::max(c.min.y, c.max.y)) << c.what;
      EXPECT_TRUE(p.z >= std::min(c.min.z, c.max.z) && p.z <= std::max(c.min.z, c.max.z)) << c.what;
      // Moved out again by hand: a component that kept placing the node would pull it back during
      // the next three frames.
      node->SetLocalPosition({100, 100, 100});
      Step(3);
      EXPECT_EQ(node->LocalPosition(), (Vector3{100, 100, 100})) << c.what << ": once per showing";
    }
    // With equal corners the box is one point, so the result can be checked exactly. This covers
    // the first and the last case.
    if (c.min == c.max) {
      node->SetActive(false);
      node->SetActive(true);
      Step(2);
      EXPECT_EQ(node->LocalPosition(), c.min) << c.what;
    }
  }
}

TEST_F(RangeRandomTest, DrawsDifferInsideABox) {
  Node* node =
      Build({{"name", "Drop"},
             {"components", {{{"type", "RangeRandom"}, {"Range_MinPos", {0, 0, 0}}, {"Range_MaxPos", {1, 1, 1}}}}}});
  std::set<float> xs;
  for (int showing = 0; showing < 10; ++showing) {
    node->SetActive(false);
    node->SetActive(true);
    Step(2);
    xs.insert(node->LocalPosition().x);
  }
  // More than 5 different values in 10 showings leaves room for some repeats but rejects a fixed
  // place.
  EXPECT_GT(xs.size(), 5u);
}

// ---------------------------------------------------------------- OnButtonPress

class HoldToFire : public HelpersFixture {};

TEST_F(HoldToFire, FiresEveryFrameOnceHeldForThePressTimeAndStopsAtRelease) {
  struct Case {
    const char* what;
    int heldFrames;
    int minShots, maxShots;
  };
  // The hold reaches 0.3 s after 18 frames; from then on each frame asks for a shot.
  for (Case c : {Case{"a tap", 1, 0, 0}, Case{"released before 0.3 s", 15, 0, 0}, Case{"held one second", 60, 41, 42},
                 Case{"held two seconds", 120, 101, 102}}) {
    Node* node = Build({{"name", "ShootBtn"}, {"components", {{{"type", "OnButtonPress"}}}}});
    auto* press = node->GetComponent<ui::OnButtonPress>();
    int shots = 0;
    // The action refers to this round's own counter, so the node is destroyed at the end of the
    // round, before the counter goes out of scope.
    press->SetFireAction([&] { ++shots; });
    platform::widgets::PointerEventData e;
    press->OnPointerDown(e);
    EXPECT_TRUE(press->isDown);
    Step(c.heldFrames);
    press->OnPointerUp(e);
    EXPECT_FALSE(press->isDown);
    EXPECT_GE(shots, c.minShots) << c.what;
    EXPECT_LE(shots, c.maxShots) << c.what;
    const int atRelease = shots;
    Step(30);
    EXPECT_EQ(shots, atRelease) << c.what << ": nothing after the release";
    Node::Destroy(node);
    Step();
  }
}

TEST_F(HoldToFire, ANewPressStartsTheHoldAgainAndHidingReleases) {
  Node* node = Build({{"name", "ShootBtn"}, {"components", {{{"type", "OnButtonPress"}, {"pressTime", 0.5}}}}});
  auto* press = node->GetComponent<ui::OnButtonPress>();
  int shots = 0;
  press->SetFireAction([&] { ++shots; });
  platform::widgets::PointerEventData e;
  press->OnPointerDown(e);
  Seconds(0.4);
  press->OnPointerUp(e);
  press->OnPointerDown(e);
  // The two holds add up to 0.8 s, past the 0.5 s press time, so time carried over from the first
  // press would have fired by now.
  Seconds(0.4);
  EXPECT_EQ(shots, 0) << "the second press held only 0.4 s of its own";
  // Brings the second hold to 0.6 s, past its press time.
  Seconds(0.2);
  EXPECT_GT(shots, 0);
  // No OnPointerUp is sent here: hiding alone has to end the hold, or the button would go on
  // firing during the second after it is shown again.
  node->SetActive(false);
  node->SetActive(true);
  const int atHide = shots;
  Seconds(1);
  EXPECT_EQ(shots, atHide) << "a hidden button is not held";
}

}  // namespace
