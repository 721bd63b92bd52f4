// Anchors, pivots and canvas scaling against rectangles worked out by hand.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/screen_point.h"
#include "ui_tree.h"

namespace {

using namespace ui_test;

// Each rectangle is x, y, width, height from the lower-left corner. The anchors span a box in the
// parent, sizeDelta is added to that box's size, and the pivot is the point of the rectangle that
// anchoredPosition moves.
struct RectCase {
  const char* what;
  // Two cases by hand. Stretched: 1080 - 100 = 980 wide, and the centred pivot leaves 50 on each
  // side. Offset pivot: the pivot lands at (540, 300), so the left edge is 540 - 0.25 * 400 = 440
  // and the bottom 300 - 0.75 * 200 = 150.
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // Expected world (canvas-unit) rectangle on the reference screen and on a taller one.
  widgets::Rect onReference, onTall;
};

// The canvas is 1080 x 1920 on the reference screen and 1080 x 2340 on a 1080 x 2340
// screen (matching width).
const RectCase RectCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {440, 910, 200, 100},
     {440, 1120, 200, 100}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-100, -200},
     {0, 0},
     {50, 100, 980, 1720},
     {50, 100, 980, 2140}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {300, 150}, {20, 30}, {20, 30, 300, 150}, {20, 30, 300, 150}},
    {"upper-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 100},
     {-10, -10},
     {970, 1810, 100, 100},
     {970, 2230, 100, 100}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, {0, 1720, 1080, 200}, {0, 2140, 1080, 200}},
    {"offset pivot",
     {0.5f, 0},
     {0.5f, 0},
     {0.25f, 0.75f},
     {400, 200},
     {0, 300},
     {440, 150, 400, 200},
     {440, 150, 400, 200}},
};

// Corners 0 and 2 are opposite each other, so their difference is the size. This holds only for
// rectangles that are not rotated.
widgets::Rect WorldRect(const widgets::RectTransform& rect) {
  auto c = rect.WorldCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const widgets::Rect& actual, const widgets::Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

class RectTransformTest : public UiFixture {};

// The 540 x 960 screen has the reference shape at half the scale: canvas units stay as on the
// reference screen and only the pixel corners halve, so the centred case starts at x 440 in units
// and 220 in pixels.
TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleOnTwoScreens) {
  struct ScreenCase {
    int width, height;
    float scale;
    bool tall;
  };
  for (ScreenCase screen :
       {ScreenCase{1080, 1920, 1, false}, ScreenCase{540, 960, 0.5f, false}, ScreenCase{1080, 2340, 1, true}}) {
    GetScreen().SetSize(screen.width, screen.height);
    Node* canvas = MakeCanvas();
    for (const RectCase& c : RectCases) {
      // The case's text doubles as the node name, and Find looks it up again below, so two cases
      // must not share a text.
      Node* node = Node::Create(c.what, canvas);
      auto* rect = node->AddComponent<widgets::RectTransform>();
      rect->SetAnchorMin(c.anchorMin);
      rect->SetAnchorMax(c.anchorMax);
      rect->SetPivot(c.pivot);
      rect->SetSizeDelta(c.sizeDelta);
      rect->SetAnchoredPosition(c.anchoredPosition);
    }
    Layout().Rebuild();
    for (const RectCase& c : RectCases) {
      auto* rect = canvas->Find(c.what)->GetComponent<widgets::RectTransform>();
      const widgets::Rect& expected = screen.tall ? c.onTall : c.onReference;
      ExpectRect(WorldRect(*rect), expected, c.what);
      auto s = rect->ScreenCorners();
      ExpectRect({s[0].x, s[0].y, s[2].x - s[0].x, s[2].y - s[0].y},
                 {expected.x * screen.scale, expected.y * screen.scale, expected.width * screen.scale,
                  expected.height * screen.scale},
                 c.what);
      EXPECT_NEAR(rect->AnchoredPosition().x, c.anchoredPosition.x, 1e-3) << c.what << " keeps its anchored position";
      EXPECT_NEAR(rect->AnchoredPosition().y, c.anchoredPosition.y, 1e-3) << c.what;
    }
    // Each screen size gets a new canvas; the old one is destroyed and a frame run before the next
    // size is set.
    Node::Destroy(canvas);
    Step();
  }
}

// A match of 0 follows the width, 1080 / 1080 = 1, and 1 follows the height, 2340 / 1920 =
// 1.21875. Halfway is their geometric mean, about 1.104, and not the average, 1.109.
TEST_F(RectTransformTest, MatchBlendsWidthAndHeightScaling) {
  struct Case {
    float match;
    float scale;
  };
  GetScreen().SetSize(1080, 2340);
  Node* node = MakeCanvas();
  auto* canvas = node->GetComponent<widgets::Canvas>();
  for (Case c : {Case{0, 1}, Case{1, 2340.0f / 1920.0f}, Case{0.5f, std::sqrt(2340.0f / 1920.0f)}}) {
    canvas->match = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4) << c.match;
    EXPECT_NEAR(canvas->Size().y, 2340 / c.scale, 1e-2) << c.match;
    // Going to canvas units and back must return the same pixel whatever the scale.
    Vector2 p = canvas->ScreenToCanvas({540, 1170});
    EXPECT_NEAR(canvas->CanvasToScreen(p).y, 1170, 1e-3);
  }
}

// The parent's upper-right corner is at (500, 500). The child's centred pivot sits on it, so its
// lower-left corner is 25 less each way, (475, 475). In the grown parent the corner is at (700,
// 600), which gives (675, 575).
TEST_F(RectTransformTest, ChildRectanglesMeasureFromTheirParentsRectangle) {
  Node* canvas = MakeCanvas();
  Node* parent = Node::Create("Parent", canvas);
  Place(parent, {100, 100}, {400, 400});
  Node* child = Node::Create("Child", parent);
  auto* rect = child->AddComponent<widgets::RectTransform>();
  rect->SetAnchorMin({1, 1});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({50, 50});
  Layout().Rebuild();
  ExpectRect(WorldRect(*rect), {475, 475, 50, 50}, "child at the parent's upper-right corner");

  // Growing the parent carries the anchored child with its corner.
  parent->GetComponent<widgets::RectTransform>()->SetSizeDelta({600, 500});
  Layout().Rebuild();
  ExpectRect(WorldRect(*rect), {675, 575, 50, 50}, "after the parent grew");
  EXPECT_EQ(rect->AnchoredPosition(), Vector2::Zero());
}

// Size and position start away from zero, so the offsets have to replace both for the rectangle to
// match its anchor box.
TEST_F(RectTransformTest, ZeroOffsetsFillTheAnchorsBoxAndMovingTheNodeMovesTheAnchoredPosition) {
  Node* canvas = MakeCanvas();
  Node* node = Node::Create("Screen", canvas);
  auto* rect = node->AddComponent<widgets::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({300, 300});
  rect->SetAnchoredPosition({40, 40});
  Layout().Rebuild();
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  Layout().Rebuild();
  ExpectRect(WorldRect(*rect), {0, 0, 1080, 1920}, "filling the canvas");

  // The anchored position is derived from where the node now stands: 600 - 540 = 60 and 1000 - 960
  // = 40, with no layout pass in between.
  node->SetPosition({600, 1000, 0});  // world = canvas units; the canvas centre is (540, 960)
  EXPECT_NEAR(rect->AnchoredPosition().x, 60, 1e-3);
  EXPECT_NEAR(rect->AnchoredPosition().y, 40, 1e-3);
}

// In canvas units the button's centre is (200, 250), and the scale is 0.5 here.
TEST_F(RectTransformTest, ScreenCentreOfANodeIsInScreenPixelsAndEmptyWhenInactive) {
  GetScreen().SetSize(540, 960);
  Node* canvas = MakeCanvas();
  Node* node = MakeImage("Button", canvas, {100, 200}, {200, 100});
  auto centre = widgets::ScreenCenterOf(*node);
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 100, 1e-3);  // (100 + 100) * 0.5
  EXPECT_NEAR(centre->y, 125, 1e-3);  // (200 + 50) * 0.5
  node->SetActive(false);
  EXPECT_FALSE(widgets::ScreenCenterOf(*node).has_value());
  // The node is made active again first, so the empty result that follows can only come from the
  // disabled canvas.
  node->SetActive(true);
  canvas->GetComponent<widgets::Canvas>()->SetEnabled(false);
  EXPECT_FALSE(widgets::ScreenCenterOf(*node).has_value());
}

}  // namespace
