/*
 * Checks the short prompts that UIManager puts up: one shared TipsUI screen for messages, and
 * pooled texts that float at a given place. Time is driven frame by frame, and 60 steps make one
 * second. The shared screen closes after a second of game time, and a new prompt takes it over and
 * restarts both its time and its animation.
 */
#include "screens/tips_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/pool_manager.h"
#include "platform/motion/ui_tweens.h"
#include "platform/ui/text.h"
#include "screens/register_screens.h"
#include "support/case_name.h"
#include "support/screen_fixture.h"
#include "ui/ui_manager.h"

namespace {

using screens::TipsUI;
using ui::UIManager;

class Prompts : public testing_support::ScreenFixture {
 protected:
  // The manager can open a prompt only after its screen class is registered; the last test undoes
  // this on purpose.
  Prompts() { screens::RegisterScreens(Manager()); }
  std::string Shown() {
    TipsUI* tips = Manager().GetUI<TipsUI>();
    // No screen object reads as an empty text, so a closed prompt compares equal to "".
    return tips ? tips->ShownText() : std::string();
  }
};

struct PromptCase {
  const char* name;
  // A function and not a result, so the prompt is raised inside the test, when the fixture is
  // ready, and not while the table is built.
  std::function<void()> show;
  const char* text;
};

class SharedPrompt : public Prompts, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(SharedPrompt, ShowsItsTextCentredAndVanishesAfterOneSecond) {
  GetParam().show();
  EXPECT_EQ(Shown(), GetParam().text);
  EXPECT_EQ(Manager().OpenScreenNames().front(), "TipsUI");
  // 59 steps stop one short of the second; the next one closes the screen.
  Step(59);
  EXPECT_EQ(Shown(), GetParam().text);
  Step(1);
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(Manager().OpenScreenNames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedPrompt,
    ::testing::Values(PromptCase{"NoVideo", [] { UIManager::Instance().ShowNoVideo(); }, "No videos this time"},
                      PromptCase{"NeedMoney", [] { UIManager::ShowNeedMoeny(); }, "you need more money !"},
                      PromptCase{"NoPosition", [] { UIManager::ShowNoPosition(); }, "no position !"},
                      PromptCase{"AnyText", [] { UIManager::ShowTips("+1.5K"); }, "+1.5K"}),
    testing_support::CaseName{});

TEST_F(Prompts, TheSecondSecondIsScaledGameTime) {
  UIManager::ShowNoPosition();
  engine->GetTime().timeScale = 0.5;
  // 60 steps at half speed are 0.5 s of game time, so the prompt needs 120 steps in all.
  Step(60);
  EXPECT_EQ(Shown(), "no position !") << "half a second of game time has passed";
  Step(60);
  EXPECT_EQ(Shown(), "");
}

TEST_F(Prompts, TwoPromptsInQuickSuccessionShowOnlyTheSecondForAFullSecond) {
  UIManager::ShowNeedMoeny();
  Step(30);
  UIManager::ShowNoPosition();
  EXPECT_EQ(Shown(), "no position !");
  // Step 89 for the first prompt but step 59 for the second, so a timer left over from the first
  // would already have closed the screen.
  Step(59);
  EXPECT_EQ(Shown(), "no position !") << "the first prompt's second is over, the second's is not";
  Step(1);
  EXPECT_EQ(Shown(), "");
}

TEST_F(Prompts, EachPromptReplaysTheAppearAnimationFromItsStart) {
  UIManager::ShowNeedMoeny();
  auto* scale =
      Manager().GetUI<TipsUI>()->GetNode().FindInDescendants("TipPanel")->GetComponent<platform::TweenScale>();
  ASSERT_NE(scale, nullptr);
  // Half a second is enough for the appear animation to end and switch itself off, though the
  // prompt is still up.
  Step(30);
  EXPECT_FALSE(scale->Enabled()) << "a once tween stops at its end";
  UIManager::ShowNoPosition();
  EXPECT_TRUE(scale->Enabled());
  // The second prompt reuses the open screen, so its tween must be switched on again and put back
  // to 0.
  EXPECT_FLOAT_EQ(scale->Factor(), 0);
}

TEST_F(Prompts, AFloatingTextComesFromThePoolAndReturnsAfterItsPoolTime) {
  platform::Node* first = UIManager::ShowTips({100, 200, 0}, root, "+50");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), root);
  EXPECT_EQ(first->LocalScale(), platform::Vector3::One());
  EXPECT_EQ(first->GetComponentInChildren<platform::widgets::Text>()->text, "+50");
  // One step past the second; the node is then hidden and waits in the pool.
  Step(61);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(core::PoolManager::Instance().IdleCount("Tips"), 1u);
  // The same node comes back from the pool, so its old text "+50" has to be replaced.
  EXPECT_EQ(UIManager::ShowTips({0, 0, 0}, nullptr, "+7"), first) << "reused";
  EXPECT_EQ(first->GetComponentInChildren<platform::widgets::Text>()->text, "+7");
}

TEST_F(Prompts, APromptWithoutItsScreenClassLogsAnErrorAndShowsNothing) {
  // The reset also drops the manager's root, so it is set again before the call.
  core::GameSession::Reset();  // nothing registered
  Manager().SetUIRoot(root);
  Manager().ShowNoVideo();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "TipsUI"));
  // The failed prompt must not leave a half-built node under the root.
  EXPECT_EQ(root->ChildCount(), 0u);
}

}  // namespace
