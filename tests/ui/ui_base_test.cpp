/*
 * Checks how a screen finds its widgets by node name and how a button is bound to its callback and
 * the click sound. The fixture writes a small layout, opens it as a screen, runs CheckObjDic over
 * its nodes and looks up one button; the tests then bind callbacks and fire the click by hand.
 * Callbacks and sounds append to one shared list, so one comparison checks both what ran and in
 * which order.
 */
#include "ui/ui_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio_channel.h"
#include "core/sound_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/recording_audio_channel.h"
#include "support/screen_fixture.h"
#include "ui/ui_manager.h"

namespace {

// Stands at file level so that lambdas without captures can write to it. The fixture's constructor
// empties it, or entries of one test would show up in the next.
std::vector<std::string> calls;

// Records one-shot sounds into the same list as the callbacks.
// Exposes the protected helpers the screens use.
class WidgetsUI final : public ui::UIBase {
 public:
  using UIBase::CheckObjDic;
  using UIBase::GetChildElement;
  using UIBase::SetBtnFunc;
};

class ScreenWidgets : public testing_support::ScreenFixture {
 protected:
  ScreenWidgets() {
    calls.clear();
    // Two nodes named "Label": the second, deeper in child order, is visited last.
    WriteLayout(
        "WidgetsUI",
        {{{"name", "Panel"},
          {"children",
           {{{"name", "Label"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"text", "first"}}}}},
            {{"name", "Ok"},
             {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}}}}}},
         {{"name", "Label"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"text", "second"}}}}}});
    screen = Manager().Open<WidgetsUI>();
    screen->CheckObjDic(screen->GetNode());
    button = screen->GetChildElement<platform::widgets::Button>("Ok");
  }
  // Called only by the test that expects sounds, before its first click. The factory hands out a
  // channel that writes the clip's name into the list, so a sound can be compared like a callback.
  void InstallSound() {
    auto* sound = platform::Node::Create("SoundManager")->AddComponent<core::SoundManager>();
    sound->SetAudioChannelFactory([](platform::Node&) {
      auto channel = std::make_unique<testing_support::RecordingAudioChannel>();
      channel->onOneShot = [](const std::string& clip) { calls.push_back("sound " + clip); };
      return channel;
    });
  }
  void Click() { button->onClick.Invoke("Ok"); }

  WidgetsUI* screen = nullptr;
  platform::widgets::Button* button = nullptr;
};

TEST_F(ScreenWidgets, GetChildElementFindsTheComponentOnTheNamedNode) {
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(screen->GetChildElement<platform::widgets::Text>("Nowhere"), nullptr) << "no node of that name";
  EXPECT_EQ(screen->GetChildElement<platform::widgets::Text>("Ok"), nullptr) << "no such component on the node";
  EXPECT_EQ(screen->GetChildElement<platform::widgets::Text>("Label")->text, "second")
      << "with duplicate names the node visited last wins";
}

TEST_F(ScreenWidgets, BindingTheSameButtonTwiceLeavesOnlyTheSecondCallback) {
  // Plays the listener a button has before it is bound. It is missing from the expected list, so
  // binding replaces what was there, not only what an earlier SetBtnFunc added.
  button->onClick.AddListener([] { calls.push_back("from the layout"); });
  screen->SetBtnFunc(
      button, [] { calls.push_back("first"); }, false);
  screen->SetBtnFunc(
      button, [] { calls.push_back("second"); }, false);
  Click();
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"})) << "no guard against repeated clicks";
}

TEST_F(ScreenWidgets, TheClickSoundPlaysAfterTheCallbackAlsoWhenTheCallbackIsEmpty) {
  InstallSound();
  screen->SetBtnFunc(
      button, [] { calls.push_back("callback"); }, true);
  Click();
  // An empty function with the sound on: this click adds only the sound, the third entry of the
  // list. The last binding turns the sound off and adds only "quiet".
  screen->SetBtnFunc(button, std::function<void()>(), true);
  Click();
  screen->SetBtnFunc(
      button, [] { calls.push_back("quiet"); }, false);
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"callback", "sound Sound/Click", "sound Sound/Click", "quiet"}));
}

TEST_F(ScreenWidgets, TheOneArgumentFormPassesItsObjectAndTheStaticFormsBindTheSameWay) {
  // The 7 is given when binding and reaches the callback at the click, which writes "level 7".
  screen->SetBtnFunc<int>(
      button, [](int level) { calls.push_back("level " + std::to_string(level)); }, 7, false);
  Click();
  ui::UIManager::SetBtnFunc<std::string>(
      button, [](std::string s) { calls.push_back(s); }, std::string("row"), false);
  Click();
  ui::UIManager::SetBtnFunc(
      nullptr, [] { calls.push_back("never"); }, true);  // an empty button is ignored
  EXPECT_EQ(calls, (std::vector<std::string>{"level 7", "row"}));
}

}  // namespace
