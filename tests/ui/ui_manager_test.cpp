/*
 * Checks the life of screens under the manager: opening, closing, hiding, caching, draw order,
 * reading layouts ahead, and missing or faulty layouts. The recording screens append the hooks
 * they get to one shared list; the order cases run short text steps through Do and compare the
 * whole list. The other tests look at returned pointers, the node tree, event handlers, routines
 * or the log. The fixture empties the list and writes the layouts anew for each test.
 */
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "platform/ui/rect_transform.h"
#include "support/case_name.h"
#include "support/screen_fixture.h"
#include "ui/pending_screen.h"

namespace {

using testing_support::ScreenFixture;
using ui::UIBase;
using ui::UIManager;

// Compared as a whole list in the order cases, so a single leftover or extra entry fails them.
std::vector<std::string> hookCalls;

// Writes every hook it gets, as "<screen>.<hook>".
class RecordingScreen : public UIBase {
 public:
  // Grows by one each time the routine is resumed; a count that stands still shows that the
  // routine has stopped.
  int routineTicks = 0;
  void StartTicking() { StartRoutine(Tick(), "Tick"); }

 protected:
  void OnActive() override { Record("OnActive"); }
  void OnDisActive() override { Record("OnDisActive"); }
  void OnCreate() override { Record("OnCreate"); }
  void OnOpen() override { Record("OnOpen"); }
  void OnClose() override { Record("OnClose"); }

 private:
  // Takes the name from UIName, so the subclasses share this code and still write their own, as in
  // "DerivedKeptUI.OnOpen".
  void Record(const char* hook) { hookCalls.push_back(UIName() + "." + hook); }
  // Has no end of its own, so the count can only stand still because something outside stopped the
  // routine.
  platform::Routine Tick() {
    while (true) {
      ++routineTicks;
      co_await platform::WaitFrame{};
    }
  }
};

class AlphaUI final : public RecordingScreen {
 public:
  int goldHeard = 0;

 protected:
  // Calls the recording version first, or the hook would be missing from the list. The handler is
  // added here because OnCreate runs once per screen: added in OnOpen, it would be added again at
  // each opening.
  void OnCreate() override {
    RecordingScreen::OnCreate();
    Events().Add("OnChangeGold", this, &AlphaUI::OnChangeGold);
  }

 private:
  void OnChangeGold(const core::EventData&) { ++goldHeard; }
};
class InactiveUI final : public RecordingScreen {};
class BetaUI final : public RecordingScreen {};
class KeptUI : public RecordingScreen {
 public:
  // Makes CloseAll pass over this screen. The answer is inherited, which DerivedKeptUI is there to
  // show.
  bool IsKeptByCloseAll() const override { return true; }
};
class DerivedKeptUI final : public KeptUI {};

class UIManagerTest : public ScreenFixture {
 protected:
  UIManagerTest() {
    hookCalls.clear();
    for (const char* name : {"AlphaUI", "BetaUI", "KeptUI", "DerivedKeptUI"}) WriteLayout(name);
    // Written as an inactive layout, to show that its first opening gives the same three hooks in
    // the same order as an active one.
    WriteLayout("InactiveUI", nlohmann::json::array(), false);
  }
  // Splits a step at its first space: "open Alpha" gives the verb "open" and the screen "Alpha",
  // while "closeall" has no space and leaves the screen empty. A new screen needs its own branch
  // under each verb it is used with; a name without one does nothing, and only an unknown verb
  // fails the test.
  void Do(const std::string& step) {
    auto space = step.find(' ');
    std::string verb = step.substr(0, space);
    std::string what = space == std::string::npos ? "" : step.substr(space + 1);
    if (verb == "open") {
      if (what == "Alpha") Manager().Open<AlphaUI>();
      if (what == "Inactive") Manager().Open<InactiveUI>();
      if (what == "Beta") Manager().Open<BetaUI>();
      if (what == "Kept") Manager().Open<KeptUI>();
      if (what == "DerivedKept") Manager().Open<DerivedKeptUI>();
    } else if (verb == "close") {
      if (what == "Alpha") Manager().Close<AlphaUI>();
      if (what == "Beta") Manager().Close<BetaUI>();
    } else if (verb == "hide") {
      // Needs Alpha to have been opened by an earlier step, since GetUI returns null for a class
      // never opened. The name after "hide" is not looked at.
      Manager().GetUI<AlphaUI>()->HideSelf();
    } else if (verb == "closeall") {
      Manager().CloseAll();
    } else if (verb == "deactivate-root") {
      root->SetActive(false);
    } else {
      FAIL() << "unknown step " << step;
    }
  }
};

struct OrderCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> expected;
};

class ScreenHookOrder : public UIManagerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ScreenHookOrder, HooksRunInTheirOrderAndAsOftenAsTheScreenIsShownAndHidden) {
  for (const std::string& step : GetParam().steps) Do(step);
  EXPECT_EQ(hookCalls, GetParam().expected);
}

// The hooks of Alpha's first opening. They begin the expected list of each case that opens Alpha
// first, so those cases spell out only what follows.
const std::vector<std::string> FirstOpen = {"AlphaUI.OnCreate", "AlphaUI.OnActive", "AlphaUI.OnOpen"};
std::vector<std::string> AfterFirstOpen(std::vector<std::string> more) {
  std::vector<std::string> all = FirstOpen;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// The cases set the ways of leaving a screen apart: closing a shown screen runs OnDisActive and
// then OnClose, while HideSelf, CloseAll and an ancestor switched off run OnDisActive alone.
// OnActive and OnDisActive come only when the state changes, so opening an open screen adds just
// OnOpen, and hiding a hidden one adds nothing. In the case with kept screens the list ends with
// Alpha and then Beta, in the order they were opened, with no such entry for the two kept ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenHookOrder,
    ::testing::Values(
        OrderCase{"FirstOpenOfAnActiveLayout", {"open Alpha"}, FirstOpen},
        OrderCase{"FirstOpenOfAnInactiveLayout",
                  {"open Inactive"},
                  {"InactiveUI.OnCreate", "InactiveUI.OnActive", "InactiveUI.OnOpen"}},
        OrderCase{"OpenWhileOpenRunsOnOpenOnly", {"open Alpha", "open Alpha"}, AfterFirstOpen({"AlphaUI.OnOpen"})},
        OrderCase{"CloseThenOpenAgainRunsNoSecondOnCreate",
                  {"open Alpha", "close Alpha", "open Alpha"},
                  AfterFirstOpen({"AlphaUI.OnDisActive", "AlphaUI.OnClose", "AlphaUI.OnActive", "AlphaUI.OnOpen"})},
        OrderCase{"ClosingAClosedScreenRunsOnCloseOnly",
                  {"open Alpha", "close Alpha", "close Alpha"},
                  AfterFirstOpen({"AlphaUI.OnDisActive", "AlphaUI.OnClose", "AlphaUI.OnClose"})},
        OrderCase{"HideIsDeactivationOnly",
                  {"open Alpha", "hide Alpha", "hide Alpha"},
                  AfterFirstOpen({"AlphaUI.OnDisActive"})},
        OrderCase{"CloseOfAClassNeverOpenedDoesNothing", {"close Beta"}, {}},
        OrderCase{"CloseAllSparesKeptScreensAndTheirSubclasses",
                  {"open Alpha", "open Kept", "open DerivedKept", "open Beta", "closeall"},
                  AfterFirstOpen({"KeptUI.OnCreate", "KeptUI.OnActive", "KeptUI.OnOpen", "DerivedKeptUI.OnCreate",
                                  "DerivedKeptUI.OnActive", "DerivedKeptUI.OnOpen", "BetaUI.OnCreate",
                                  "BetaUI.OnActive", "BetaUI.OnOpen", "AlphaUI.OnDisActive", "BetaUI.OnDisActive"})},
        OrderCase{"CloseAllSkipsHiddenScreens",
                  {"open Alpha", "close Alpha", "closeall"},
                  AfterFirstOpen({"AlphaUI.OnDisActive", "AlphaUI.OnClose"})},
        OrderCase{"AnAncestorSwitchedOffReachesOnDisActive",
                  {"open Alpha", "deactivate-root"},
                  AfterFirstOpen({"AlphaUI.OnDisActive"})}),
    testing_support::CaseName{});

TEST_F(UIManagerTest, AScreensStatedHandlersHearEventsOnlyWhileItIsShownAndNeverAfterItIsGone) {
  AlphaUI* alpha = Manager().Open<AlphaUI>();
  ASSERT_NE(alpha, nullptr);
  // The count goes from 0 to 1 here, stays at 1 while the screen is closed, and reaches 2 after it
  // is opened again. A 3 would mean that opening had added a second handler beside the first.
  core::EventManager::Call("OnChangeGold");
  EXPECT_EQ(alpha->goldHeard, 1);
  Manager().Close<AlphaUI>();
  core::EventManager::Call("OnChangeGold");
  EXPECT_EQ(alpha->goldHeard, 1) << "hidden screens do not react";
  Manager().Open<AlphaUI>();
  core::EventManager::Call("OnChangeGold");
  EXPECT_EQ(alpha->goldHeard, 2) << "shown again, it hears once, not twice";
  platform::Node::Destroy(&alpha->GetNode());
  // Gives the destruction a frame to finish before the handlers are looked up.
  Step();
  EXPECT_FALSE(core::EventManager::HasKey("OnChangeGold")) << "a destroyed screen leaves no handler behind";
}

TEST_F(UIManagerTest, OnCreateRunsOncePerClassForTheWholeRun) {
  // Five rounds of opening and closing give five OnOpen but one OnCreate, because the screen made
  // in the first round is used again in the others.
  for (int i = 0; i < 5; ++i) {
    Manager().Open<AlphaUI>();
    Manager().Close<AlphaUI>();
  }
  EXPECT_EQ(std::count(hookCalls.begin(), hookCalls.end(), "AlphaUI.OnCreate"), 1);
  EXPECT_EQ(std::count(hookCalls.begin(), hookCalls.end(), "AlphaUI.OnOpen"), 5);
}

TEST_F(UIManagerTest, OpeningAThenBThenAAgainDrawsAAboveB) {
  Manager().Open<AlphaUI>();
  Manager().Open<BetaUI>();
  // The list runs from the top screen down: Alpha then Beta gives Beta, Alpha. Opening Alpha
  // again, though it was never closed, moves it to the front, and the front of the list is also
  // the higher sibling index.
  EXPECT_EQ(Manager().OpenScreenNames(), (std::vector<std::string>{"BetaUI", "AlphaUI"}));
  Manager().Open<AlphaUI>();
  EXPECT_EQ(Manager().OpenScreenNames(), (std::vector<std::string>{"AlphaUI", "BetaUI"}));
  EXPECT_EQ(Manager().TopScreen(), Manager().GetUI<AlphaUI>());
  EXPECT_GT(Manager().GetUI<AlphaUI>()->GetNode().SiblingIndex(), Manager().GetUI<BetaUI>()->GetNode().SiblingIndex());
}

TEST_F(UIManagerTest, EachClassHasOneCachedScreenUnderTheRoot) {
  AlphaUI* first = Manager().Open<AlphaUI>();
  Manager().Close<AlphaUI>();
  // The same pointer comes back after a close, so closing keeps the screen and its node. Code that
  // holds the pointer can go on using it, and the root still has just one child.
  EXPECT_EQ(Manager().Open<AlphaUI>(), first);
  EXPECT_EQ(Manager().GetUI<AlphaUI>(), first);
  EXPECT_EQ(first->GetNode().Parent(), root);
  EXPECT_EQ(root->ChildCount(), 1u);
  EXPECT_EQ(first->UIName(), "AlphaUI");
}

TEST_F(UIManagerTest, GetUIAndCloseOfAClassNeverOpenedReturnEmptyAndLoadNothing) {
  // Asking for a screen or closing it must not load it as a side effect: the root stays without
  // children and no hook runs.
  EXPECT_EQ(Manager().GetUI<AlphaUI>(), nullptr);
  Manager().Close<AlphaUI>();
  EXPECT_EQ(root->ChildCount(), 0u);
  EXPECT_TRUE(hookCalls.empty());
}

TEST_F(UIManagerTest, ANewScreenFillsTheRootWhateverItsLayoutSays) {
  // The layout asks for a doubled scale, a shift of 10 and a size smaller than its parent. With
  // anchors on the root's corners, a sizeDelta of -40, -80 would leave 1040 by 1840 of a 1080 by
  // 1920 root. Opening overrides these values: the scale is one, both offsets are zero and the
  // screen has the full size.
  WriteResource("Prefabs/UI/AlphaUI", {{"name", "AlphaUI"},
                                       {"position", {5, 6, 7}},
                                       {"scale", {2, 2, 2}},
                                       {"components",
                                        {{{"type", "RectTransform"},
                                          {"anchorMin", {0, 0}},
                                          {"anchorMax", {1, 1}},
                                          {"sizeDelta", {-40, -80}},
                                          {"anchoredPosition", {10, 10}}}}}});
  platform::Node& node = Manager().Open<AlphaUI>()->GetNode();
  EXPECT_EQ(node.LocalScale(), platform::Vector3::One());
  auto* rect = node.GetComponent<platform::widgets::RectTransform>();
  EXPECT_EQ(rect->OffsetMin(), platform::Vector2(0, 0));
  EXPECT_EQ(rect->OffsetMax(), platform::Vector2(0, 0));
  Step();
  EXPECT_FLOAT_EQ(rect->Size().x, 1080);
  EXPECT_FLOAT_EQ(rect->Size().y, 1920);
}

TEST_F(UIManagerTest, OpenReturnsEmptyWhenTheCachedScreenIsOfAnotherClass) {
  // Registers another class under Alpha's name, so that opening by name puts a screen that is not
  // an AlphaUI into the cache. The typed Open then returns null instead of a wrongly cast pointer,
  // and the one name in the list shows that the cached screen stays open and no second one is
  // made.
  ui::PendingScreen::Register(Manager(), "AlphaUI");
  ASSERT_NE(Manager().Open("AlphaUI"), nullptr);
  EXPECT_EQ(Manager().Open<AlphaUI>(), nullptr);
  EXPECT_EQ(Manager().OpenScreenNames(), std::vector<std::string>{"AlphaUI"});
}

TEST_F(UIManagerTest, AMissingLayoutLogsOneErrorNamingTheScreenAndOpensNothing) {
  class NoLayoutUI final : public UIBase {};
  // The second attempt shows that a failure is not remembered: it tries again, returns null again
  // and logs its own error.
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(Manager().Open<NoLayoutUI>(), nullptr);
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 2u);  // one per attempt
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "NoLayoutUI"));
  EXPECT_EQ(Manager().GetUI<NoLayoutUI>(), nullptr);
  EXPECT_EQ(root->ChildCount(), 0u);
  Step();
}

// The layout read ahead serves the first opening, even when its file has gone since; a
// missing one is said only when the screen is opened.
TEST_F(UIManagerTest, APreloadedLayoutServesTheFirstOpeningWithoutItsFile) {
  Manager().Preload<AlphaUI>();
  Manager().Preload("NobodyUI");
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 0u);
  std::filesystem::remove(overlay.Path() / "Prefabs/UI/AlphaUI.json");
  EXPECT_NE(Manager().Open<AlphaUI>(), nullptr);
  EXPECT_EQ(hookCalls, FirstOpen);
  std::filesystem::remove(overlay.Path() / "Prefabs/UI/BetaUI.json");
  EXPECT_EQ(Manager().Open<BetaUI>(), nullptr) << "not read ahead: its file is needed";
}

TEST_F(UIManagerTest, OpeningAnUnregisteredClassByNameLogsOneError) {
  EXPECT_EQ(Manager().Open("NobodyUI"), nullptr);
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "NobodyUI"));
  // Registering ties the class to its name, so the screen can be opened by name although no typed
  // Open has run before. The cast checks that it is really an AlphaUI.
  Manager().RegisterScreen<AlphaUI>();
  EXPECT_NE(dynamic_cast<AlphaUI*>(Manager().Open("AlphaUI")), nullptr);
}

struct FaultCase {
  const char* name;
  nlohmann::json node;
  // Has to match the "name" entry of the node above, because it is searched for in the warning's
  // text.
  const char* nodeName;
};

class LayoutFault : public UIManagerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LayoutFault, LogsOneWarningNamingLayoutAndNodeAndTheScreenStillOpens) {
  // Replaces the plain layout written by the fixture. This has to come before the first opening,
  // since the screen is cached from then on.
  WriteLayout("AlphaUI", nlohmann::json::array({GetParam().node}));
  EXPECT_NE(Manager().Open<AlphaUI>(), nullptr);
  auto warnings = log.Lines(platform::LogLevel::Warning);
  // An ASSERT, because the lines below read the first warning. Exactly one is wanted, so a fault
  // must not be reported twice.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Prefabs/UI/AlphaUI"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(GetParam().nodeName), std::string::npos) << warnings[0];
  EXPECT_EQ(log.CountOf(platform::LogLevel::Error), 0u);
}

// The warning has to name the node that holds the faulty component, not only what could not be
// found: the last case expects "Ok", the button's node, while the missing one is "Face".
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFault,
    ::testing::Values(
        FaultCase{"UnknownComponentType", {{"name", "Badge"}, {"components", {{{"type", "NoSuchWidget"}}}}}, "Badge"},
        FaultCase{"MissingSprite",
                  {{"name", "Icon"},
                   {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"sprite", "Texture/UI/none"}}}}},
                  "Icon"},
        FaultCase{
            "ButtonNamingAMissingNode",
            {{"name", "Ok"},
             {"components",
              {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}, {"targetGraphic", "Face"}}}}},
            "Ok"}),
    testing_support::CaseName{});

TEST_F(UIManagerTest, AScreensRoutinesStopWhenItIsHidden) {
  AlphaUI* alpha = Manager().Open<AlphaUI>();
  alpha->StartTicking();
  Step(3);
  // The count after three frames is taken as the base, whatever it is. CloseAll hides the screen,
  // and three more frames must leave the count unchanged.
  int ticks = alpha->routineTicks;
  Manager().CloseAll();
  Step(3);
  EXPECT_EQ(alpha->routineTicks, ticks);
}

}  // namespace
