// The merge-board half of the new-player guide: which steps are due, the overlay that
// frames a step's target, and the stored steps across a relaunch.
#include "ui/new_user_ui.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/core_components.h"
#include "core/game_session.h"
#include "core/player_data.h"
#include "platform/engine.h"
#include "platform/motion/motion_components.h"
#include "platform/motion/tween.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_components.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/ui_components.h"
#include "ui/ui_manager.h"

namespace {

using platform::Node;
using platform::Vector2;
using platform::Vector3;
using ui::NewUserUI;
namespace widgets = platform::widgets;

// The game's UI root on the 1080 x 1920 screen, with the shipped NewUserUI layout; Relaunch
// starts a fresh engine and fresh game singletons on the same data folder.
class GuideTest : public ::testing::Test {
 protected:
  GuideTest() { Launch(); }
  // The engine goes first, then the session, and Relaunch keeps the same order, so the old engine
  // is torn down before the session it ran with is reset.
  ~GuideTest() override {
    engine.reset();
    core::GameSession::Reset();
  }

  // The explicit reset matters: assigning the new engine in Launch would destroy the old one only
  // after its successor was built. The data folder stays, so stored steps survive. Widgets and the
  // overlay have to be fetched or built again afterwards.
  void Relaunch() {
    engine.reset();
    Launch();
  }
  // One frame is 1/60 s, so Step(30) is half a second of game time.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0 / 60.0);
  }
  bool OverlayShown() const {
    auto names = ui::UIManager::Instance().OpenScreenNames();
    return std::find(names.begin(), names.end(), "NewUserUI") != names.end();
  }
  NewUserUI* Overlay() const { return ui::UIManager::Instance().GetUI<NewUserUI>(); }
  // An image placed by its centre on the root, with the given pivot.
  widgets::Image* Widget(const char* name, Vector2 centre, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    Node* node = Node::Create(name, root);
    auto* rect = node->AddComponent<widgets::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    // The anchored position places the pivot, not the centre, hence the shift by the pivot's
    // offset. Centre {540, 200}, size {360, 160} and pivot {0, 1} give {540 - 180, 200 + 80}, the
    // top-left corner at {360, 280}.
    rect->SetAnchoredPosition({centre.x + (pivot.x - 0.5f) * size.x, centre.y + (pivot.y - 0.5f) * size.y});
    return node->AddComponent<widgets::Image>();
  }
  // A missing key reads as 0, the same as a stored 0. Tests that must tell the two apart ask
  // PlayerData::HasKey instead.
  static int Stored(int step) { return core::PlayerData::GetInt(NewUserUI::StepKey(step), 0); }
  static void Store(int step, int value) { core::PlayerData::SetInt(NewUserUI::StepKey(step), value); }
  // Entry i is step i, with LastStep included; the expected lists have four entries for steps 0 to
  // 3.
  static std::vector<bool> Due() {
    std::vector<bool> due;
    for (int step = 0; step <= NewUserUI::LastStep; ++step) due.push_back(NewUserUI::IsGuide(step));
    return due;
  }

  // Declared before the engine, so the folder and the log capture are built first and outlive it.
  testing_support::TempDir data;
  testing_support::LogCapture log;
  std::unique_ptr<platform::Engine> engine;
  Node* root = nullptr;

 private:
  void Launch() {
    core::GameSession::Reset();
    engine = testing_support::MakeTestEngine(data.Path());
    core::RegisterCoreComponents(engine->GetRegistry());
    platform::RegisterMotionComponents(engine->GetRegistry());
    widgets::RegisterUiComponents(engine->GetRegistry());
    ui::RegisterGameUiComponents(engine->GetRegistry());
    root = Node::Create("UIRoot");
    root->AddComponent<widgets::RectTransform>();
    root->AddComponent<widgets::Canvas>();
    // Keeps the root through scene loads. UIManager is handed the new root on every launch,
    // because the previous one belonged to the engine just destroyed.
    engine->GetScenes().DontDestroyOnLoad(*root);
    ui::UIManager::Instance().SetUIRoot(root);
  }
};

TEST_F(GuideTest, StepsAreDueUntilClosedAndNoneOnceStepThreeIsClosed) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> stored;  // step, value
    bool complete;
    std::vector<bool> due;
  };
  for (const Case& k : {
           Case{"a fresh install", {}, false, {true, true, true, true}},
           Case{"step 0 closed", {{0, 1}}, false, {false, true, true, true}},
           Case{"steps 0 and 1 closed", {{0, 1}, {1, 1}}, false, {false, false, true, true}},
           Case{"a value other than 1 is not closed", {{0, 2}, {1, 0}}, false, {true, true, true, true}},
           Case{"step 3 closed, earlier keys absent", {{3, 1}}, true, {false, false, false, false}},
       }) {
    // The cases share one data folder, so keys left by the case before must go first.
    for (int step = 0; step <= NewUserUI::LastStep; ++step) core::PlayerData::DeleteKey(NewUserUI::StepKey(step));
    for (auto [step, value] : k.stored) Store(step, value);
    // The values are written before the relaunch, so Init meets them as a new session would and
    // not through state kept from the previous case.
    Relaunch();
    NewUserUI::Init();
    EXPECT_EQ(NewUserUI::isCompleteGuide(), k.complete) << k.what;
    EXPECT_EQ(Due(), k.due) << k.what;
  }
}

TEST_F(GuideTest, EachStepIsShownClosedAndRememberedAcrossARelaunch) {
  // Each pass builds on what the earlier ones stored: step 2 is shown with steps 0 and 1 already
  // closed, and must still be due then.
  for (int step = 0; step <= NewUserUI::LastStep; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    NewUserUI::Init();
    ASSERT_TRUE(NewUserUI::IsGuide(step));
    // Built anew in each pass, since the relaunch at the end of the loop replaces the root they
    // hang from.
    widgets::Image* buy = Widget("CloneBtn", {540, 200}, {360, 160});
    widgets::Image* cell1 = Widget("Item1", {300, 1000}, {200, 200});
    widgets::Image* cell2 = Widget("Item2", {600, 1000}, {200, 200});
    if (step == 2)
      NewUserUI::ShowGuide(step, cell1, cell2);
    else
      NewUserUI::ShowGuide(step, buy);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(NewUserUI::curGuideIndex(), step);
    EXPECT_EQ(Stored(step), 0) << "showing stores nothing";
    Step(30);
    NewUserUI::CloseGuide();
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Stored(step), 1);
    EXPECT_FALSE(NewUserUI::IsGuide(step));

    Relaunch();
    NewUserUI::Init();
    // 0 is also the index of the first step, so this value alone does not tell whether step 0 has
    // been shown.
    EXPECT_EQ(NewUserUI::curGuideIndex(), 0) << "a new session has shown nothing";
    for (int earlier = 0; earlier <= step; ++earlier) EXPECT_FALSE(NewUserUI::IsGuide(earlier)) << earlier;
    for (int later = step + 1; later <= NewUserUI::LastStep; ++later) EXPECT_TRUE(NewUserUI::IsGuide(later)) << later;
    EXPECT_EQ(NewUserUI::isCompleteGuide(), step == NewUserUI::LastStep);
  }
  EXPECT_EQ(Due(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(GuideTest, ClosingStepThreeFinishesTheGuideAtOnceAndLaterClosesStoreNothing) {
  NewUserUI::Init();
  // Steps 0 to 2 are never closed here, so closing step 3 alone has to end the guide, without a
  // relaunch or a second Init.
  NewUserUI::ShowGuide(3, Widget("BackBtn", {540, 400}, {300, 120}));
  NewUserUI::CloseGuide();
  EXPECT_TRUE(NewUserUI::isCompleteGuide());
  EXPECT_EQ(Due(), (std::vector<bool>{false, false, false, false})) << "also the steps never closed";

  NewUserUI::ShowGuide(1, Widget("CloneBtn", {540, 200}, {360, 160}));
  NewUserUI::CloseGuide();
  // HasKey rather than Stored, because a key written with 0 would look the same as no key at all.
  EXPECT_FALSE(core::PlayerData::HasKey(NewUserUI::StepKey(1)));
  EXPECT_FALSE(core::PlayerData::HasKey(NewUserUI::StepKey(0)));
}

TEST_F(GuideTest, WhicheverStepShowsLastIsTheOneAClosingStores) {
  NewUserUI::Init();
  widgets::Image* buy = Widget("CloneBtn", {540, 200}, {360, 160});
  NewUserUI::ShowGuide(0, buy);
  // Shown over step 0 without a close in between. The single CloseGuide then counts for step 1
  // alone, and step 0 stays due.
  NewUserUI::ShowGuide(1, buy);
  NewUserUI::CloseGuide();
  EXPECT_EQ(Stored(1), 1);
  EXPECT_EQ(Stored(0), 0);
  EXPECT_TRUE(NewUserUI::IsGuide(0));
}

TEST_F(GuideTest, TheFrameSitsOnTheTargetsCornersAndTheHandBouncesDownOntoIt) {
  struct Case {
    const char* what;
    Vector2 pivot;
  };
  // The target covers x 360 to 720 and y 120 to 280 in all three cases; only its pivot moves. An
  // overlay that took the target's position for its centre would pass the first case and fail the
  // other two.
  for (Case k : {Case{"pivot in the centre", {0.5f, 0.5f}}, Case{"pivot on the bottom edge", {0.5f, 0}},
                 Case{"pivot at the top-left corner", {0, 1}}}) {
    widgets::Image* target = Widget("CloneBtn", {540, 200}, {360, 160}, k.pivot);
    NewUserUI::ShowGuide(0, target);
    NewUserUI* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    const Vector3 left = overlay->Left->GetNode().Position();
    const Vector3 right = overlay->Right->GetNode().Position();
    EXPECT_NEAR(left.x, 360, 1e-3) << k.what;
    EXPECT_NEAR(left.y, 280, 1e-3) << k.what;
    EXPECT_NEAR(right.x, 720, 1e-3) << k.what;
    EXPECT_NEAR(right.y, 120, 1e-3) << k.what;
    // The sizes are read after a frame has run, whereas the positions above already hold right
    // after ShowGuide.
    Step();
    auto* leftRect = overlay->Left->GetNode().GetComponent<widgets::RectTransform>();
    EXPECT_EQ(leftRect->Size(), (Vector2{48, 160})) << k.what << ": the target's height, its own width";
    EXPECT_EQ(overlay->Right->GetNode().GetComponent<widgets::RectTransform>()->Size(), (Vector2{48, 160})) << k.what;

    Node& hand = *overlay->Hand;
    EXPECT_NEAR(hand.LocalEulerAngles().z, 180, 1e-3) << k.what;
    EXPECT_NEAR(hand.Position().x, 540, 1e-3) << k.what;
    EXPECT_NEAR(hand.Position().y, 300, 2) << k.what << ": starts 100 above";
    Step(29);  // half a second in: the in-out-sine ease is half way
    EXPECT_NEAR(hand.Position().y, 250, 2) << k.what;
    Step(29);
    EXPECT_NEAR(hand.Position().y, 200, 2) << k.what << ": down on the target";
    // Frame 61, one past the full second. A hand that turned round and climbed back would still be
    // near 200 here, so a height above 295 shows that the loop restarts from the top.
    Step(2);
    EXPECT_GT(hand.Position().y, 295) << k.what << ": and from the top again";
    // Closes the overlay and removes the target, with a frame in between, before the next case
    // builds another CloneBtn.
    NewUserUI::CloseGuide();
    Node::Destroy(&target->GetNode());
    Step();
  }
}

TEST_F(GuideTest, TheDragHintFramesBothCellsAndSlidesTheHandFromOneToTheOther) {
  // The cells differ in height, 240 against 200, so the size check below can tell which of them
  // the frame follows. The first spans x 200 to 400 and y 880 to 1120, the second x 500 to 700 and
  // y 900 to 1100.
  widgets::Image* cell1 = Widget("Item1", {300, 1000}, {200, 240});
  widgets::Image* cell2 = Widget("Item2", {600, 1000}, {200, 200});
  NewUserUI::ShowGuide(2, cell1, cell2);
  NewUserUI* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Left->GetNode().Position(), (Vector3{200, 1120, 0})) << "top-left of the first";
  EXPECT_EQ(overlay->Right->GetNode().Position(), (Vector3{700, 900, 0})) << "bottom-right of the second";
  Node& hand = *overlay->Hand;
  EXPECT_NEAR(hand.LocalEulerAngles().z, 0, 1e-3);
  EXPECT_EQ(hand.Position(), (Vector3{300, 1000, 0})) << "on the first cell";
  Step();
  EXPECT_EQ(overlay->Right->GetNode().GetComponent<widgets::RectTransform>()->Size().y, 240) << "the first's height";
  // 29 frames in all. At an even pace the hand would be at 300 + 300 * 29 / 30 = 590, outside the
  // tolerance of 2, so the slide has to slow down towards its end.
  Step(28);
  EXPECT_NEAR(hand.Position().x, 600, 2) << "at the second cell after half a second";
  Step(3);
  EXPECT_LT(hand.Position().x, 400) << "from the first cell again";
  EXPECT_EQ(hand.Position().y, 1000);
}

TEST_F(GuideTest, TouchesGoThroughTheOverlayToTheTarget) {
  widgets::Image* target = Widget("CloneBtn", {540, 200}, {360, 160});
  auto* button = target->GetNode().AddComponent<widgets::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  NewUserUI::ShowGuide(0, target);
  Step();
  auto& input = engine->Service<widgets::EventSystem>();
  // The button reaches up to y 280. The point at y 270 is inside it although a frame piece lies on
  // top, while y 290 is 10 above its edge and must not click.
  for (Vector2 at :
       {Vector2{540, 200}, Vector2{370, 270}, Vector2{540, 290}}) {  // centre, under a frame piece, under the hand
    input.PointerDown(at);
    Step();
    input.PointerUp(at);
    Step();
  }
  EXPECT_EQ(clicks, 2) << "the third touch lies above the button";
}

TEST_F(GuideTest, TheShippedLayoutHasEveryNodeTheOverlayUses) {
  NewUserUI::ShowGuide(0, Widget("CloneBtn", {540, 200}, {360, 160}));
  NewUserUI* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay->Left.Get(), nullptr);
  EXPECT_NE(overlay->Right.Get(), nullptr);
  EXPECT_NE(overlay->Up.Get(), nullptr);
  EXPECT_NE(overlay->Down.Get(), nullptr);
  EXPECT_NE(overlay->Hand.Get(), nullptr);
  // The capture is in place before the engine is made, so a warning logged during launch fails
  // this test too.
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 0u);
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 0u);
}

TEST_F(GuideTest, ClosingTheOverlayStopsTheHand) {
  NewUserUI::ShowGuide(0, Widget("CloneBtn", {540, 200}, {360, 160}));
  Node& hand = *Overlay()->Hand;
  // Without this check the last expectation would also pass for a hand that had never moved.
  ASSERT_TRUE(platform::Tween::IsTweening(&hand));
  NewUserUI::CloseGuide();
  Step();
  EXPECT_FALSE(platform::Tween::IsTweening(&hand));
}

}  // namespace
