// The rating panel from the shipped RateCanvas: the pages, the star row, the form as it
// arrives at a feedback service on 127.0.0.1, and what happens when a send fails.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/device_info.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "publisher/encrypt_util.h"
#include "publisher/feedback_param_util.h"
#include "publisher/loom.h"
#include "publisher/rate_panel_controller.h"
#include "publisher/register_publisher.h"
#include "publisher/stars_controller.h"
#include "support/feedback_server.h"
#include "support/screen_fixture.h"

namespace {

using publisher::RatePanelController;
using publisher::RatePanelType;
using publisher::StarsController;
namespace widgets = platform::widgets;

class RatePanel : public testing_support::ScreenFixture {
 protected:
  // The components must be registered before the canvas is created from its layout. Loom carries
  // results of the upload back to the main thread, so it has to be ready before anything is sent.
  // The server is a member and already running when the constructor body asks for its address.
  RatePanel() {
    publisher::RegisterPublisherComponents(engine->GetRegistry());
    publisher::Loom::Init();
    RatePanelController::url = server.Url();
  }
  // The address is static, so it is cleared to keep a later test from posting to a server that no
  // longer exists.
  ~RatePanel() override { RatePanelController::url.clear(); }

  // Opens the panel and lets it slide in.
  void Open() {
    // Each callback only records that it ran, and with what, so tests can check counts, contents
    // and order afterwards. The lambdas hold a pointer to the fixture, which outlives the panel.
    RatePanelController::ShowPanel([this] { ++likes; }, [this] { ++dislikes; },
                                   [this](const std::string& content) { sentContent.push_back(content); },
                                   [this](RatePanelType type) { closed.push_back(type); });
    // 120 frames are two seconds at 60 frames a second, enough for the slide to finish.
    Step(120);
  }
  RatePanelController* Panel() { return RatePanelController::Current(); }
  // Gives null once the panel has closed, so a test can ask without checking for the panel first.
  platform::Node* Find(const char* name) { return Panel() ? Panel()->GetNode().FindInDescendants(name) : nullptr; }
  void Click(const char* name) {
    platform::Node* node = Find(name);
    // In a helper ASSERT_TRUE leaves only the helper: the failure is recorded, but the calling
    // test goes on.
    ASSERT_TRUE(node) << name;
    // Calls the listeners directly, without pointer events, so a click does not depend on where
    // the button is or whether something covers it.
    node->GetComponent<widgets::Button>()->onClick.Invoke(name);
  }
  void Type(const char* name, const std::string& text) {
    // Expects the panel to be open and the field to exist; there is no null check here.
    Find(name)->GetComponent<widgets::InputField>()->SetText(text);
  }
  void ToForm() {
    Open();
    Click("DisLikeButton");
    Step(120);
  }
  // Frames until the upload's answer came back through the main-thread queue.
  void WaitForUpload() {
    // Measured in real time, because the answer comes from a real socket and not from the game
    // clock. The wait ends when the panel is gone, when it has stopped sending, or after 20
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Panel() && Panel()->Sending() && std::chrono::steady_clock::now() < deadline) {
      Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the server answers in real time
    }
    Step(120);  // a sent form slides out
  }
  std::string Tip() {
    platform::Node* tip = Find("TipText");
    // A tip that is hidden counts as no tip, even if its text component still holds an old
    // message.
    return tip && tip->ActiveInHierarchy() ? tip->GetComponent<widgets::Text>()->text : "";
  }

  testing_support::FeedbackServer server;
  int likes = 0, dislikes = 0;
  std::vector<std::string> sentContent;
  std::vector<RatePanelType> closed;
};

TEST_F(RatePanel, OpensOnTheRatingPageSlidInToItsRestingHeight) {
  Open();
  ASSERT_TRUE(Panel());
  EXPECT_TRUE(RatePanelController::IsShowing());
  EXPECT_EQ(Panel()->CurrentType(), RatePanelType::RatePanel);
  EXPECT_TRUE(Find("RatePanel")->ActiveInHierarchy());
  EXPECT_FALSE(Find("Suggestion")->ActiveInHierarchy());
  // After the slide the background rests at exactly the panel's own height, so the movement ends
  // on its target without overshooting.
  EXPECT_FLOAT_EQ(Panel()->BackgroundY(), Panel()->Height());
}

TEST_F(RatePanel, ASecondShowPanelKeepsTheFirstPanelAndItsCallbacks) {
  Open();
  RatePanelController* first = Panel();
  int otherLikes = 0;
  // The second call passes its own callback for "like" and empty functions for the rest. The click
  // below shows which set is in use.
  RatePanelController::ShowPanel([&] { ++otherLikes; }, {}, {}, {});
  Step(2);
  EXPECT_EQ(Panel(), first);
  Click("LikeButton");
  EXPECT_EQ(likes, 1);
  EXPECT_EQ(otherLikes, 0);
}

TEST_F(RatePanel, LikeOpensTheStoreWebPageAndCloses) {
  Open();
  Click("LikeButton");
  Step(120);
  EXPECT_EQ(likes, 1);
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Info, "OpenUrl https://play.google.com/store/apps/details?id=com.muzzle.run"));
  EXPECT_FALSE(Panel());
  EXPECT_FALSE(RatePanelController::IsShowing());
  // One entry only: the close is reported once, with the page that was open at that moment.
  EXPECT_EQ(closed, std::vector<RatePanelType>{RatePanelType::RatePanel});
}

TEST_F(RatePanel, CloseOnTheFormReportsTheSuggestionPageAndALaterShowPanelOpensAgain) {
  ToForm();
  // Counted when the button is pressed; switching to the form is not a close, so nothing has been
  // added to the closed list yet.
  EXPECT_EQ(dislikes, 1);
  EXPECT_EQ(Panel()->CurrentType(), RatePanelType::Suggestion);
  EXPECT_TRUE(Find("Suggestion")->ActiveInHierarchy());
  Click("CloseButton");
  Step(120);
  EXPECT_EQ(closed, std::vector<RatePanelType>{RatePanelType::Suggestion});
  // Opening again shows that closing released the current panel, since ShowPanel ignores a call
  // while one is open.
  Open();
  EXPECT_TRUE(Panel());
}

TEST_F(RatePanel, TheStarRowLightsUpToTheClickedStarAndDimsBackDown) {
  ToForm();
  StarsController* stars = StarsController::Instance();
  ASSERT_TRUE(stars);
  // Draws the row as text, with "*" for a lit star and "." for a dark one, so a failure shows the
  // whole row at once.
  auto lit = [&] {
    std::string row;
    for (int i = 0; i < 5; ++i) row += stars->IsLit(i) ? '*' : '.';
    return row;
  };
  EXPECT_EQ(stars->Score(), 0);
  EXPECT_EQ(lit(), ".....");
  // Stars are numbered from 0 and the score is the number plus one: star 3 lights four. A second
  // click on the same star changes nothing, so it is not a toggle. Clicking star 1 after star 3
  // darkens the two above it, and the row cannot go back to zero by clicking star 0, which gives
  // 1.
  const struct {
    int click;
    const char* row;
    int score;
  } steps[] = {{3, "****.", 4}, {3, "****.", 4}, {1, "**...", 2}, {4, "*****", 5}, {0, "*....", 1}};
  for (const auto& s : steps) {
    Click(("Star" + std::to_string(s.click)).c_str());
    EXPECT_EQ(lit(), s.row) << "after star " << s.click;
    EXPECT_EQ(stars->Score(), s.score);
  }
}

TEST_F(RatePanel, SendPostsTheFormWithTheEncryptedParametersAndClosesWhenTheServiceSaysSo) {
  ToForm();
  // The third star, so the content below must end in a score of 3.
  Click("Star2");
  Type("SuggestionText", "More guns");
  Type("EmailText", "player@example.com");
  Click("SendButton");
  WaitForUpload();
  const auto posts = server.Posts();
  ASSERT_EQ(posts.size(), 1u);
  const auto& f = posts[0].fields;
  // Exactly this type, as the service reads the body as form fields.
  EXPECT_EQ(posts[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(f.find("feedback_id")->second, "0");
  EXPECT_EQ(f.find("email")->second, "player@example.com");
  // The address is sent twice, under email and under contact_way.
  EXPECT_EQ(f.find("contact_way")->second, "player@example.com");
  EXPECT_EQ(f.find("content")->second, "More guns\n用户评价星级:3");
  // Clock ticks are counted from an earlier start than Unix time, so the epoch is subtracted
  // before dividing down to seconds. The field must be in seconds, not milliseconds.
  const auto expectedTime = (engine->GetClock().NowTicks() - platform::UnixEpochTicks) / platform::TicksPerSecond;
  // The form was stamped some frames before this line reads the clock, hence the five seconds of
  // slack.
  EXPECT_NEAR(std::stoll(f.find("request_time")->second), expectedTime, 5);
  // The block is Base64 of DES, escaped once more for the URL: undo both and it reads plain.
  const auto plain =
      publisher::EncryptUtil::DesDecrypt(testing_support::PercentDecoded(f.find("common_code")->second), "k7!m2%q9");
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->starts_with("clientId=")) << *plain;
  // The pid and version come from the settings the panel runs with, not from values passed by the
  // test.
  EXPECT_NE(plain->find("&pid=1&versionCode=10005&versionName=1.0.5&"), std::string::npos) << *plain;
  EXPECT_TRUE(plain->ends_with("&packageName=com.muzzle.run")) << *plain;
  // The callback gets the same text as the service, including the score line added below the
  // player's words.
  EXPECT_EQ(sentContent, std::vector<std::string>{"More guns\n用户评价星级:3"});
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "反馈成功"));
  EXPECT_FALSE(Panel());
  EXPECT_EQ(closed, std::vector<RatePanelType>{RatePanelType::Suggestion});
}

TEST_F(RatePanel, AnEmptyEmailAndNoStarSendAScoreOfZeroAndOnlyAnEmptyContactWay) {
  ToForm();
  Type("SuggestionText", "Too hard");
  Click("SendButton");
  WaitForUpload();
  const auto posts = server.Posts();
  ASSERT_EQ(posts.size(), 1u);
  const auto& f = posts[0].fields;
  // An empty address leaves out email completely, but contact_way must still be present, with an
  // empty value.
  EXPECT_EQ(f.count("email"), 0u);
  ASSERT_EQ(f.count("contact_way"), 1u);
  EXPECT_EQ(f.find("contact_way")->second, "");
  // Without a click the score is written as 0 and the line is not left out.
  EXPECT_EQ(f.find("content")->second, "Too hard\n用户评价星级:0");
}

struct FailureCase {
  std::string name;
  int status;  // 0: nobody listens at the address
  std::string body;
  std::string logged;  // in the error line
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RatePanelFailedSend : public RatePanel, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RatePanelFailedSend, KeepsTheFormWithTheTextAndSaysItCouldNotBeSent) {
  const FailureCase& c = GetParam();
  if (c.status == 0) {
    // Nothing is expected to listen on port 1, so the connection is refused at once and the test
    // need not wait for a timeout.
    RatePanelController::url = "http://127.0.0.1:1/feedback";
  } else {
    // Prepared before the form is sent, since the server answers as soon as the post arrives.
    server.Answer(c.status, c.body);
  }
  ToForm();
  Type("SuggestionText", "Keep me");
  Click("SendButton");
  WaitForUpload();
  // A failed send leaves the panel open; without it the lookups below would have nothing to
  // search.
  ASSERT_TRUE(Panel());
  EXPECT_TRUE(RatePanelController::IsShowing());
  EXPECT_EQ(Panel()->CurrentType(), RatePanelType::Suggestion);
  EXPECT_EQ(Find("SuggestionText")->GetComponent<widgets::InputField>()->GetText(), "Keep me");
  EXPECT_EQ(Tip(), RatePanelController::CouldNotSendTip);
  // The close callback must stay silent, because the player is still on the form.
  EXPECT_TRUE(closed.empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.logged));
  EXPECT_TRUE(Find("SendButton")->GetComponent<widgets::Button>()->Interactable()) << "the player may try again";
}

// The 500 case carries a body that would mean success, so the status has to be checked before the
// body. An error_code of 0 as a number is refused, because the service sends it as text. In the
// last case the answer is well formed, and the service's own message must reach the log.
INSTANTIATE_TEST_SUITE_P(
    Publisher, RatePanelFailedSend,
    ::testing::Values(FailureCase{"NetworkError", 0, "", "could not be sent"},
                      FailureCase{"HttpErrorStatus", 500, R"({"error_code": "0"})", "HTTP 500"},
                      FailureCase{"NotJson", 200, "<html>busy</html>", "not the service's JSON"},
                      FailureCase{"ErrorCodeAsNumber", 200, R"({"error_code": 0})", "not the service's JSON"},
                      FailureCase{"ServiceError", 200, R"({"log_id": "", "error_code": "17", "error_msg": "bad pid"})",
                                  "bad pid"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RatePanel, AFailedEncryptionSendsNothingAndKeepsTheForm) {
  // A key of the wrong length cannot encrypt: the parameters must not go out in the clear.
  std::ofstream(overlay.Path() / "settings.json")
      << R"({"feedbackKey": "short", "packageName": "com.muzzle.run", "versionName": "1.0.5"})";
  // The old engine goes first and the session after it, so that nothing from the first start is
  // left when the new engine reads the settings written above.
  engine.reset();
  core::GameSession::Reset();
  // The overlay directory is passed beside the data directory, and its settings.json supplies the
  // short key.
  engine = testing_support::MakeTestEngine(data.Path(), {overlay.Path()});
  // The registry belongs to the engine, so what the fixtures registered went away with the old one
  // and has to be registered again before the canvas can be built.
  core::RegisterCoreComponents(engine->GetRegistry());
  platform::widgets::RegisterUiComponents(engine->GetRegistry());
  publisher::RegisterPublisherComponents(engine->GetRegistry());
  publisher::Loom::Init();
  ToForm();
  Type("SuggestionText", "Private");
  Click("SendButton");
  // A fixed number of frames is enough: no upload starts, so there is no answer to wait for.
  Step(10);
  EXPECT_TRUE(server.Posts().empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "parameter block could not be encrypted"));
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Find("SuggestionText")->GetComponent<widgets::InputField>()->GetText(), "Private");
  EXPECT_EQ(Tip(), RatePanelController::CouldNotSendTip);
  // The sent callback belongs to a form that went out, so it must not run here.
  EXPECT_TRUE(sentContent.empty());
}

struct LiftCase {
  std::string name;
  const char* field;
  bool keyboard;  // the on-screen keyboard shows
  float lifted;   // where the panel rests while the field has focus
};
void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }

class RatePanelKeyboard : public RatePanel, public ::testing::WithParamInterface<LiftCase> {
 protected:
  // Visibility and height are static and would otherwise still lift the panel in later tests.
  ~RatePanelKeyboard() override {
    platform::android::SoftKeyboard::visible = false;
    platform::android::SoftKeyboard::height = 0;
  }
};

TEST_P(RatePanelKeyboard, LiftsThePanelAboveTheKeyboardHalfASecondAfterFocusAndDropsItOnEndEdit) {
  const LiftCase& c = GetParam();
  ToForm();
  platform::android::SoftKeyboard::visible = c.keyboard;
  // Set in each case, even with the keyboard hidden. The case without a keyboard thus shows that
  // visibility decides, not a height left over.
  platform::android::SoftKeyboard::height = 600;
  auto* field = Find(c.field)->GetComponent<widgets::InputField>();
  // Focus starts the half-second wait; the keyboard state must be set before it runs out.
  field->OnSelect();
  Step(24);  // 0.4 s: still waiting
  EXPECT_FLOAT_EQ(Panel()->BackgroundY(), Panel()->Height());
  // Another three seconds, which covers the rest of the wait and the movement up to the lifted
  // position.
  Step(180);
  EXPECT_FLOAT_EQ(Panel()->BackgroundY(), c.lifted);
  field->Submit();
  // A single frame is enough: ending the edit puts the panel back at once, without a slide.
  Step();
  EXPECT_FLOAT_EQ(Panel()->BackgroundY(), Panel()->Height());
}

// The lifted height is the keyboard height plus an offset that depends on the field: 600 + 670 =
// 1270 for the suggestion and 600 + 800 = 1400 for the email. With no keyboard showing, its 600
// does not enter the result.
INSTANTIATE_TEST_SUITE_P(Publisher, RatePanelKeyboard,
                         ::testing::Values(LiftCase{"Suggestion", "SuggestionText", true, 600 + 670},
                                           LiftCase{"Email", "EmailText", true, 600 + 800},
                                           LiftCase{"NoKeyboardShowing", "SuggestionText", false, 520}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RatePanel, TheArtFoundInTheResourcesReplacesTheLayoutsLookAndThePressedSpriteShowsWhileDown) {
  // Any picture will do, since the checks compare sprite names and not pixels.
  const auto sprite = std::filesystem::path(MUZZLE_TEST_SOURCE_DIR) / "resources/Texture/star_gray.png";
  std::filesystem::create_directories(overlay.Path() / "Texture");
  // These are the exact names the panel looks up, including the spelling of the last one. The
  // files must be in place before Open(), which is when the panel looks for its art.
  for (const char* name : {"CloseButton_Normal", "CloseButton_Clicked", "Tiltle_Background"})
    std::filesystem::copy_file(sprite, overlay.Path() / "Texture" / (std::string(name) + ".png"));
  Open();
  auto sprite_of = [this](const char* node) { return Find(node)->GetComponent<widgets::Image>()->sprite; };
  EXPECT_EQ(sprite_of("CloseButton"), "Texture/CloseButton_Normal");
  EXPECT_EQ(sprite_of("TitleBackground"), "Texture/Tiltle_Background");
  EXPECT_EQ(sprite_of("LikeButton"), "Texture/UI/button_green") << "no art of its own: the layout's look";
  auto* close = Find("CloseButton")->GetComponent<widgets::Button>();
  platform::widgets::PointerEventData finger;
  // The events follow the order of a real touch: the finger is over the button before it presses.
  close->OnPointerEnter(finger);
  close->OnPointerDown(finger);
  Step();
  EXPECT_EQ(sprite_of("CloseButton"), "Texture/CloseButton_Clicked");
  close->OnPointerUp(finger);
  // The finger is still over the button after letting go, yet the normal sprite has to return.
  Step();
  EXPECT_EQ(sprite_of("CloseButton"), "Texture/CloseButton_Normal");
}

}  // namespace
