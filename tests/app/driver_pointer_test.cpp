// The driver's finger against the running game's screens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "ui/on_button_press.h"
#include "ui/ui_manager.h"

namespace {

// Member order carries the fixture: host takes its options from dir, and driver works on host, out
// and err, so dir and the streams must stay declared above them. The constructor starts the game,
// so each test body begins on a running board.
class DriverPointer : public ::testing::Test {
 protected:
  DriverPointer() : host(Options()), driver(host, out, err) {
    Run("setpref NewUserGuide_0 int 1\nstart\nstep 2");  // a returning player: the merge board
  }
  app::HostOptions Options() {
    app::HostOptions o;
    o.dataDir = dir.Path();
    o.seed = 1;
    return o;
  }
  // Both streams are emptied first, so out and err hold the text of the last script alone. The
  // result is true only when the driver returns 0.
  bool Run(const std::string& script) {
    out.str("");
    err.str("");
    std::istringstream in(script);
    return driver.Run(in) == 0;
  }
  // Drops the final newline, then keeps what follows the last one left: "a\nb\n" gives "b". With a
  // single line rfind finds nothing, and npos + 1 wraps to 0, which keeps the whole string.
  std::string LastReply() {
    std::string s = out.str();
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') + 1);
  }
  // A button filling the middle of the merge board's screen that counts its clicks.
  void AddButton(const char* name) {
    platform::Node& screen = ui::UIManager::Instance().GetUI("MainUI")->GetNode();
    platform::Node* node = platform::Node::Create(name, &screen);
    // Centred at 540,960, the button reaches from 340 to 740 across and 860 to 1060 down, so a
    // pointer at 10,10 is well outside it.
    node->AddComponent<platform::widgets::RectTransform>()->SetSizeDelta({400, 200});
    node->AddComponent<platform::widgets::Image>();
    node->AddComponent<platform::widgets::Button>()->onClick.AddListener([this] { ++clicks; });
  }

  testing_support::TempDir dir;
  std::ostringstream out, err;
  app::GameHost host;
  app::Driver driver;
  int clicks = 0;
};

TEST_F(DriverPointer, ClickPressesAndReleasesAtTheNodesCentreThroughTheEventSystem) {
  AddButton("OkBtn");
  ASSERT_TRUE(Run("step 1\nclick OkBtn")) << err.str();
  EXPECT_EQ(LastReply(), "[540.0,960.0]");
  EXPECT_EQ(clicks, 1);
  // The press names the node by its screen path and the release by its bare name. Both must reach
  // the same button for the pair to count as the second click.
  ASSERT_TRUE(Run("press MainUI/OkBtn\nrelease OkBtn")) << err.str();
  EXPECT_EQ(clicks, 2);
  ASSERT_TRUE(Run("pointer down 540 960\npointer up 540 960\npointer down 10 10\npointer up 10 10")) << err.str();
  EXPECT_EQ(clicks, 3) << "the raw pointer far from the button clicks nothing";
}

TEST_F(DriverPointer, HoldKeepsTheFingerDownForTheSecondsGivenThenReleases) {
  AddButton("FireBtn");
  platform::Node* btn = ui::UIManager::Instance().GetUI("MainUI")->GetNode().Find("FireBtn");
  auto* hold = btn->AddComponent<ui::OnButtonPress>();
  int fired = 0;
  hold->SetFireAction([&fired] { ++fired; });
  ASSERT_TRUE(Run("step 1\nhold FireBtn 1")) << err.str();
  EXPECT_EQ(LastReply(), "[540.0,960.0]");
  EXPECT_FALSE(hold->isDown) << "released at the end";
  EXPECT_EQ(clicks, 1) << "the release over the button is a click";
  // Held for 60 frames, firing from 0.3 s on: 42 to 43 frames, as the press lands in the first.
  EXPECT_GE(fired, 41);
  EXPECT_LE(fired, 43);
  // The 30 frames that follow are half a second, longer than the 0.3 s firing delay, so a finger
  // still held down would raise the count.
  const int before = fired;
  ASSERT_TRUE(Run("step 30")) << err.str();
  EXPECT_EQ(fired, before) << "nothing fires once released";
}

TEST_F(DriverPointer, TextAndActiveReadNodesOfTheOpenScreens) {
  ASSERT_TRUE(Run("text GameLevel")) << err.str();
  EXPECT_EQ(LastReply(), "MISSION.1");
  ASSERT_TRUE(Run("active WWWGameData")) << err.str();
  EXPECT_EQ(LastReply(), "true") << "a node of the scene outside the screens";
  // Closing hides the screen but keeps its nodes. That is why the next line succeeds with "false"
  // instead of failing with "no node".
  ui::UIManager::Instance().Close("MainUI");
  ASSERT_TRUE(Run("active GameLevel")) << err.str();
  EXPECT_EQ(LastReply(), "false") << "found below the hidden screen";
}

TEST_F(DriverPointer, AnInactiveNodeCannotBeClickedAndSaysSo) {
  AddButton("OkBtn");
  ui::UIManager::Instance().GetUI("MainUI")->GetNode().Find("OkBtn")->SetActive(false);
  EXPECT_FALSE(Run("click OkBtn"));
  EXPECT_NE(err.str().find("node OkBtn is not active"), std::string::npos) << err.str();
  EXPECT_EQ(clicks, 0);
}

// One failing driver line and a piece of the message it must leave on stderr. The test body does
// not read name; it labels the case, and gtest needs such labels to be unique.
struct PointerError {
  std::string name;
  std::string line;
  std::string message;
};

// DriverPointer already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class DriverPointerErrors : public DriverPointer, public ::testing::WithParamInterface<PointerError> {};

TEST_P(DriverPointerErrors, NameTheNodeOnTheErrorLine) {
  EXPECT_FALSE(Run(GetParam().line));
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// GameLevel is a real node of the board, so the day-long hold is refused for its 86400 seconds,
// over the limit of 3600, and not for its name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverPointerErrors,
    ::testing::Values(PointerError{"UnknownNode", "click NoSuchBtn", "no node NoSuchBtn"},
                      PointerError{"UnopenedScreen", "click ShopUI/Title", "no screen ShopUI has been opened"},
                      PointerError{"UnknownNodeAsked", "active Nothing", "no node Nothing"},
                      PointerError{"DragWithOneNode", "drag Title", "usage: drag NAME NAME"},
                      PointerError{"HoldWithoutSeconds", "hold GameLevel", "usage: hold NAME S"},
                      PointerError{"HoldForADay", "hold GameLevel 86400", "hold needs 0 to 3600 seconds"},
                      PointerError{"UnknownPointerAction", "pointer sideways 1 2", "pointer needs down, move or up"}),
    testing_support::CaseName{});

}  // namespace
