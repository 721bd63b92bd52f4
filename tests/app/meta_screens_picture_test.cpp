// Each screen around the board, reached as a player reaches it and drawn headless, checked
// at its layout's rectangles: a widget is drawn where the layout puts it when hiding it
// changes the picture inside its rectangle and hardly anywhere else. A blank picture, a
// widget drawn elsewhere or a widget left hidden fails.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "drawn_game_fixture.h"
#include "platform/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"
#include "screens/merge_upgrade_ui.h"
#include "support/case_name.h"
#include "ui/ui_manager.h"

namespace {

// Silhouette and Coloured add a test of the dark share to the checks made for Drawn. The limits
// leave a gap between them: a share of 0.45 fails as either.
enum class Look {
  Drawn,       // hiding it changes its rectangle
  Silhouette,  // drawn, and what it draws is black (a locked gun)
  Coloured,    // drawn, and not black
};

// Look has a default so that a path alone makes a Widget, as Drawn() below relies on.
struct Widget {
  const char* path;  // first word: a node anywhere in the screen; later words: below it
  Look look = Look::Drawn;
};

// A stat bar whose fill must cover its value's share of the bar.
struct Bar {
  // Looked up like a widget's path; the node needs a Slider component and a child called Fill.
  const char* slider;
};

// One case of the table, filled in by position: a case that sets open but has no bars must still
// pass an empty list for them.
struct Shot {
  const char* name;
  // Joined to other driver text as it stands, so it has to end with a newline.
  std::string road;    // driver lines after a returning player's start
  const char* screen;  // the screen on top
  std::vector<Widget> widgets;
  std::vector<Bar> bars = {};
  // Opens what no button of the game opens; frames run afterwards through the driver.
  std::function<void()> open = nullptr;
};

// Starts inside out, so the first point added sets all four edges and a box without points counts
// as empty. The right and bottom edges are exclusive: x0 = 10 and x1 = 20 hold the columns 10 to
// 19.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  // An untouched box stays empty when grown, since its edges lie far more than the margin apart.
  Box Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  // Rounds outwards: corners at 10.2 and 20.7 give x0 = 10 and x1 = 21. Whole numbers stay as they
  // are, so a single whole point leaves the box empty.
  void Add(float x, float y) {
    x0 = std::min(x0, static_cast<int>(std::floor(x))), y0 = std::min(y0, static_cast<int>(std::floor(y)));
    x1 = std::max(x1, static_cast<int>(std::ceil(x))), y1 = std::max(y1, static_cast<int>(std::ceil(y)));
  }
};

// Failures name the case, not its bytes.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

class MetaScreenPicture : public render_test::DrawnGameFixture<::testing::TestWithParam<Shot>> {
 protected:
  // The layout is rebuilt first so that the frame is drawn from rectangles that fit the nodes
  // shown now; Hide switches nodes between two calls.
  void Draw() {
    host->GetEngine().Service<platform::widgets::UiLayout>().Rebuild();
    DrawFrame();
  }
  // A copy, because the next frame is drawn over the same surface. Rows are packed without the
  // surface's padding, so pixel x, y sits at y * width + x, which Hide counts on.
  std::vector<Uint32> Pixels() const {
    const SDL_Surface* s = picture.Surface();
    std::vector<Uint32> pixels(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&pixels[static_cast<std::size_t>(y) * s->w], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                  static_cast<std::size_t>(s->w) * 4);
    return pixels;
  }
  SDL_Color Colour(Uint32 p) const {
    SDL_Color c{};
    SDL_GetRGB(p, picture.Surface()->format, &c.r, &c.g, &c.b);
    return c;
  }
  // Sums the differences of the three channels, so faint changes do not count: 8 in each channel
  // makes 24 and is still alike, while 9, 8 and 8 make 25 and differ.
  bool Unlike(Uint32 a, Uint32 b) const {
    const SDL_Color p = Colour(a), q = Colour(b);
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
  }

  // The node and its shown descendants, in picture pixels.
  Box BoxOf(const platform::Node& node) {
    Box box;
    // Corners come in screen coordinates; the letterbox turns them into pixels of the picture,
    // where Hide compares.
    const app::render::Letterbox fit = renderer->CurrentLetterbox(host->GetEngine());
    // A std::function because the lambda calls itself for the children.
    std::function<void(const platform::Node&)> add = [&](const platform::Node& n) {
      // A hidden node ends the walk for its whole subtree, so a box has to be taken while the node
      // is shown.
      if (!n.ActiveInHierarchy()) return;
      // A node without a laid-out rectangle adds nothing itself, but its children are still
      // visited. For a turned rectangle the box is the upright one around its four corners.
      if (const auto* rect = n.GetComponent<platform::widgets::RectTransform>(); rect && rect->IsLaidOut())
        for (platform::Vector2 corner : rect->ScreenCorners()) {
          const platform::Vector2 p = fit.ToTarget(corner);
          box.Add(p.x, p.y);
        }
      for (std::size_t i = 0; i < n.ChildCount(); ++i) add(*n.Child(i));
    };
    add(node);
    return box;
  }

  // Splits at the first slash: for "GunItem (1)/goldBuyBtn/goldBuyT" it searches the screen's
  // descendants for "GunItem (1)" and follows the rest as a path from there. Gives null when the
  // screen or the node is not found.
  platform::Node* Find(const std::string& path) {
    ui::UIBase* screen = ui::UIManager::Instance().GetUI(GetParam().screen);
    if (!screen) return nullptr;
    const auto slash = path.find('/');
    platform::Node* first = screen->GetNode().FindInDescendants(path.substr(0, slash));
    return first && slash != std::string::npos ? first->Find(path.substr(slash + 1)) : first;
  }

  // What hiding the node changes: the pixels inside its box (grown a little for edges and
  // shadows), the pixels outside, and the mean colour it drew.
  struct Change {
    // As laid out: not grown by the margin and not cut at the picture's edges.
    Box box;
    long inside = 0, outside = 0;
    long dark = 0;  // of the changed pixels inside, those drawn near black
    // Built from whole pixel positions, so its right and bottom edges are the last changed column
    // and row, not one past them.
    Box changed;  // where the changes lie
  };
  // Draws the screen without the node and compares it with the picture as it stood. The caller
  // must have drawn the node shown beforehand, since the first copy is taken without drawing.
  Change Hide(platform::Node& node) {
    Change c;
    // Measured before hiding, because BoxOf skips hidden nodes.
    c.box = BoxOf(node);
    const std::vector<Uint32> shown = Pixels();
    node.SetActive(false);
    Draw();
    const std::vector<Uint32> hidden = Pixels();
    // Shown and drawn again, so the next widget is compared with the full picture.
    node.SetActive(true);
    Draw();
    const Box near = c.box.Grown(6);
    for (int y = 0; y < Height; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * Width;
      // A row with no changed byte is passed over without decoding its colours.
      if (std::memcmp(&shown[row], &hidden[row], Width * 4) == 0) continue;
      for (int x = 0; x < Width; ++x) {
        if (!Unlike(shown[row + x], hidden[row + x])) continue;
        if (!near.Contains(x, y)) {
          ++c.outside;
          continue;
        }
        ++c.inside;
        c.changed.Add(static_cast<float>(x), static_cast<float>(y));
        // Taken from the picture with the node shown, so it is the widget's colour and not what
        // lies behind it. Dark means that the brightest channel is below 48: (40, 30, 47) counts,
        // (10, 10, 60) does not.
        const SDL_Color p = Colour(shown[row + x]);
        c.dark += std::max({p.r, p.g, p.b}) < 48;
      }
    }
    return c;
  }

};

// Runs before the case's own road, so a road can set the same key again, as FreeGold does when it
// lowers Item_gold to 10.
constexpr const char* ReturningPlayer =
    "setpref NewUserGuide_0 int 1\nsetpref NewUserGuide_3 int 1\nsetpref Item_gold string 50000\n"
    "setpref Item_diamon string 25\n";

TEST_P(MetaScreenPicture, DrawsEveryWidgetAtItsLayoutRectangle) {
  const Shot& shot = GetParam();
  ASSERT_TRUE(Play(std::string(ReturningPlayer) + shot.road)) << err.str();
  // Called once the road has started the game, as the callbacks need the running UI manager. The
  // wait then runs frames so that the opened screen can settle.
  if (shot.open) {
    shot.open();
    ASSERT_TRUE(Play("wait 0.5\n")) << err.str();
  }
  ASSERT_FALSE(ui::UIManager::Instance().OpenScreenNames().empty());
  // Find searches the screen named by the case, so first make sure that it is the one on top.
  ASSERT_EQ(ui::UIManager::Instance().OpenScreenNames().front(), shot.screen);
  // Gives Hide an up-to-date picture to start from.
  Draw();
  for (const Widget& widget : shot.widgets) {
    SCOPED_TRACE(widget.path);
    platform::Node* node = Find(widget.path);
    ASSERT_NE(node, nullptr) << "no such node";
    ASSERT_TRUE(node->ActiveInHierarchy()) << "hidden";
    const Change c = Hide(*node);
    ASSERT_FALSE(c.box.Empty()) << "not laid out";
    // Only the part of the box inside the picture can show changes, so the size limits are taken
    // from that part. For 100 by 50 pixels at least 100 must change; for 1000 pixels in all the
    // floor of 40 applies instead of 20.
    const Box inPicture{std::max(c.box.x0, 0), std::max(c.box.y0, 0), std::min(c.box.x1, Width),
                        std::min(c.box.y1, Height)};
    // A box wholly outside turns inside out when cut, has area 0 and fails here too.
    ASSERT_GT(inPicture.Area(), c.box.Area() / 2) << "mostly outside the picture";
    // Text covers a small part of its box; a picture or a button most of it.
    EXPECT_GE(c.inside, std::max(40L, inPicture.Area() / 50))
        << "hardly drawn at its rectangle: " << c.inside << " of " << inPicture.Area() << " pixels changed";
    // With 1000 pixels changed inside, 50 may change outside; with 200 inside, the floor of 20
    // applies.
    EXPECT_LE(c.outside, std::max(20L, c.inside / 20)) << "drawn elsewhere: " << c.outside << " pixels outside";
    // A silhouette is black but for its smoothed edge; a gun's own colours hold some black.
    const double darkShare = c.inside > 0 ? static_cast<double>(c.dark) / c.inside : 0;
    if (widget.look == Look::Silhouette) {
      EXPECT_GT(darkShare, 0.6) << "not a black silhouette";
    } else if (widget.look == Look::Coloured) {
      EXPECT_LT(darkShare, 0.3) << "drawn black";
    }
  }
  for (const Bar& bar : shot.bars) {
    SCOPED_TRACE(bar.slider);
    platform::Node* node = Find(bar.slider);
    ASSERT_NE(node, nullptr);
    const auto* slider = node->GetComponent<platform::widgets::Slider>();
    ASSERT_NE(slider, nullptr);
    platform::Node* fill = node->Find("Fill");
    ASSERT_NE(fill, nullptr);
    // A fill this short would be hard to judge against the tolerance of 0.06 used below.
    const float value = slider->NormalizedValue();
    ASSERT_GT(value, 0.15f) << "pick a bar with a visible share";
    const Box whole = BoxOf(*node);
    // Only the fill is hidden, so the changed pixels show how far it was really drawn, whatever
    // its rectangle says.
    const Change c = Hide(*fill);
    ASSERT_FALSE(c.changed.Empty()) << "no fill drawn";
    // For a bar from 100 to 300 whose last changed column is 219 the share is 119 / 200 = 0.595,
    // which passes for a value of 0.6.
    const double share = static_cast<double>(c.changed.x1 - whole.x0) / (whole.x1 - whole.x0);
    EXPECT_NEAR(share, value, 0.06) << "the fill does not show the bar's value";
    // The share looks only at the right end, so a fill that began too late would pass without this
    // check.
    EXPECT_LE(c.changed.x0 - whole.x0, 3) << "the fill does not start at the bar's left end";
  }
}

// Makes a list of widgets that need only be drawn; those with a look to check are written out and
// joined on with the operator below.
std::vector<Widget> Drawn(std::initializer_list<const char*> paths) {
  std::vector<Widget> widgets;
  for (const char* p : paths) widgets.push_back({p});
  return widgets;
}
// Takes the first list by value and appends to that copy, so the shared GunCard stays unchanged
// when cases add to it.
std::vector<Widget> operator+(std::vector<Widget> a, const std::vector<Widget>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The widgets that the weaponry and the revealed new gun have in common.
const std::vector<Widget> GunCard = Drawn({"WeapName", "WeapID", "lblGunLevel", "IntroduceText", "InfoNum1",
                                          "InfoNum2", "InfoNum3", "Slider1", "Slider2", "Slider3"});
// Ends with the wheel open. The cases add the spin and differ in the wait after it: 1 second
// catches the wheel turning, 5 seconds the reward.
constexpr const char* WheelRoad = "setpref ElementGrid_1 int 6\nstart\nstep 60\nclick btnTurntable\nwait 0.5\n";
// Merges two guns of level 3 while the record is 3, which brings up the new gun's screen. The
// cases add a wait of 0.35 or 1 second to catch it before or after the reveal.
constexpr const char* NewGunRoad =
    "setpref MergeMaxLevel int 3\nsetpref ElementGrid_1 int 3\nsetpref ElementGrid_2 int 3\nstart\nstep 60\n"
    "drag \"Item1 (1)\" \"Item1 (2)\"\n";

INSTANTIATE_TEST_SUITE_P(
    Screens, MetaScreenPicture,
    ::testing::Values(
        // A record of 6: level 1 for gold, 2 for a video, 3 and 4 for diamonds, 5 on locked.
        Shot{"ShopRowsInEveryState",
             "setpref MergeMaxLevel int 6\nstart\nstep 60\nclick ShopBtn\nwait 0.5\n",
             "ShopUI",
             Drawn({"GoldNumT", "DiamonNumT", "CloseBtn", "RibbonText", "GunItem (1)/goldBuyBtn",
                    "GunItem (1)/goldBuyBtn/goldBuyT", "GunItem (1)/nameT", "GunItem (1)/Badge/titleT",
                    "GunItem (2)/videoBuyBtn", "GunItem (3)/diamonBuyBtn", "GunItem (3)/diamonBuyBtn/diamonBuyT",
                    "GunItem (5)/lockBtn"}) +
                 std::vector<Widget>{{"GunItem (1)/icon", Look::Coloured}, {"GunItem (4)/icon", Look::Coloured},
                                     {"GunItem (5)/icon", Look::Silhouette}, {"GunItem (6)/icon", Look::Silhouette}}},
        Shot{"WeaponryOnTheGunInUse",
             "setpref MergeMaxLevel int 12\nsetpref CurUseGunLevel int 12\nstart\nstep 60\nclick ChangeWeapBtn\n"
             "wait 0.8\n",
             "WeapUI", GunCard + Drawn({"UsingBtn", "BackBtn", "LeftArrow", "RightArrow"}) +
                           std::vector<Widget>{{"WeapItem (12)/Icon", Look::Coloured}},
             {{"Slider3"}}},
        Shot{"WeaponryOnALockedGun",
             "setpref MergeMaxLevel int 12\nsetpref CurUseGunLevel int 12\nstart\nstep 60\nclick ChangeWeapBtn\n"
             "wait 0.8\nclick RightArrow\nwait 0.8\n",
             "WeapUI", Drawn({"LockBtn", "WeapName"}) + std::vector<Widget>{{"WeapItem (13)/Icon", Look::Silhouette}}},
        Shot{"WheelAtRest", WheelRoad, "TurntableUI",
             Drawn({"lblGoldTotal", "lblDiamondTotal", "lblEnergyTotal", "btnDiamondStart", "btnVideoStart",
                    "BackBtn", "Pointer", "RewardItem1/Info/lblInfo", "RewardItem2/Info/lblInfo",
                    "RewardItem3/Info/lblInfo", "RewardItem4/Info/lblInfo", "RewardItem5/Info/lblInfo",
                    "RewardItem6/Info/lblInfo", "RewardItem1/Info/picIcon", "RewardItem6/Info/picIcon"})},
        // Turned: each segment is drawn at its turned rectangle.
        Shot{"WheelTurning", std::string(WheelRoad) + "click btnDiamondStart\nwait 1\n", "TurntableUI",
             Drawn({"RewardItem1/Info/picIcon", "RewardItem2/Info/picIcon", "RewardItem3/Info/picIcon",
                    "RewardItem4/Info/picIcon", "RewardItem5/Info/picIcon", "RewardItem6/Info/picIcon",
                    "RewardItem2/Info/lblInfo", "RewardItem5/Info/lblInfo"})},
        Shot{"RewardOfASpin", std::string(WheelRoad) + "click btnDiamondStart\nwait 5\n", "RewardUI",
             Drawn({"RewardImage", "RewardT", "GetBtn (1)", "btnClose"})},
        Shot{"NewGunBeforeTheReveal", std::string(NewGunRoad) + "wait 0.35\n", "MergeNewMaxGunUI",
             std::vector<Widget>{{"WeapItem1/Icon", Look::Coloured}, {"WeapItem2/Icon", Look::Coloured}}},
        Shot{"NewGunRevealed", std::string(NewGunRoad) + "wait 1\n", "MergeNewMaxGunUI",
             GunCard + Drawn({"WeapItem/Icon", "CircleFL", "BackBtn"}), {{"Slider3"}}},
        Shot{"UpgradeOffer", "setpref MergeMaxLevel int 9\nsetpref ElementGrid_1 int 4\nstart\nstep 60\n",
             "MergeUpgradeUI",
             Drawn({"UpgradeWeapItem/Icon", "UpgradeWeapItem/Name/WeapName", "UpgradeWeapItem/picLevel/lblLevel",
                    "MergeWeapItem/Icon", "MergeWeapItem/Name/WeapName", "MergeWeapItem/picLevel/lblLevel",
                    "btnUpgrade", "BackBtn"}),
             {},
             [] {
               // If the screen does not open, Show is skipped and the test's check of the top
               // screen fails instead.
               if (auto* offer = ui::UIManager::Instance().Open<screens::MergeUpgradeUI>()) offer->Show(1);
             }},
        Shot{"FreeGold",
             "setpref Item_gold string 10\nstart\nstep 60\nclick ShopBtn\nwait 0.5\n"
             "click \"ShopUI/GunItem (1)/goldBuyBtn\"\nwait 0.5\n",
             "GetGoldUI", Drawn({"RewardNumT", "GetBtn", "CloseBtn", "Picture"})},
        Shot{"GunBox", "start\nstep 60\nclick BoxBtn\nwait 0.5\n", "GetBoxUI",
             Drawn({"GetBtn", "CloseBtn", "Picture", "BoxText"})},
        Shot{"Energy", "setpref Item_Energy string 3\nstart\nstep 60\nclick EnergyBtn\nwait 0.5\n", "AddEnergyUI",
             Drawn({"RewardNumT", "Amount", "GetBtn", "CloseBtn"})},
        Shot{"DoubleIncome", "start\nstep 60\nclick IncomeBtn\nwait 0.5\n", "DoubleIncomeUI",
             Drawn({"BuyBtn", "CloseBtn", "IncomeNumText", "Picture"})},
        Shot{"AutoMerge", "start\nstep 60\nclick AutoMergeBtn\nwait 0.5\n", "GetAutoMergeUI",
             Drawn({"GetBtn", "CloseBtn", "AutoText", "Picture"})},
        Shot{"OfflineGold",
             "setpref ElementGrid_1 int 3\nsetpref ElementGrid_2 int 3\nstart\nstep 60\npause\nclock +3600\n"
             "resume\nwait 0.5\n",
             "OfflineUI", Drawn({"VideoBtn", "VideoBtn/ADNumT", "RewardNumT", "RewardBtn", "TotalNum", "Coin"})},
        Shot{"RemoveAds", "start\nstep 60\n", "RemoveADUI", Drawn({"Purchase", "PurchaseText", "btnClose"}), {},
             [] { ui::UIManager::Instance().Open("RemoveADUI"); }}),
    testing_support::CaseName{});

}  // namespace
