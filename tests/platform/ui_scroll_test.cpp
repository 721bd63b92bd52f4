// The scroll view: coasting, springing back, normalised positions, following the finger.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/event_system.h"
#include "platform/ui/scroll_rect.h"
#include "ui_tree.h"

namespace {

using namespace ui_test;
using Movement = widgets::ScrollRect::MovementType;

// A 400 x 400 viewport at (340, 760) on the canvas, scrolling vertically through content
// 400 x 1200 hung from its top edge, so 800 units are hidden; anchored y 0 shows the top.
class ScrollView : public UiFixture {
 protected:
  ScrollView() {
    Node* canvas = MakeCanvas();
    Node* viewport = MakeImage("View", canvas, {340, 760}, {400, 400});
    Node* contentNode = Node::Create("Content", viewport);
    content = contentNode->AddComponent<widgets::RectTransform>();
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({400, 1200});
    scroll = viewport->AddComponent<widgets::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetContent(content);
    Layout().Rebuild();
  }
  float Y() const { return content->AnchoredPosition().y; }

  widgets::RectTransform* content;
  widgets::ScrollRect* scroll;
};

TEST_F(ScrollView, CoastingDecaysByTheDecelerationRateAndStops) {
  scroll->movementType = Movement::Unrestricted;
  scroll->SetVelocity({0, 2000});
  float lastSpeed = 2000;
  int frames = 0;
  while (scroll->Velocity().y != 0 && frames < 600) {
    Step();
    ++frames;
    ASSERT_LT(scroll->Velocity().y, lastSpeed);
    lastSpeed = scroll->Velocity().y;
  }
  EXPECT_EQ(scroll->Velocity().y, 0) << "stopped";
  // Speed falls below 1 unit/s after ln(2000) / ln(1 / 0.135) = 3.8 s.
  EXPECT_NEAR(frames, 228, 3);
  // Each frame the speed shrinks by r = 0.135^(1/60) and then moves the content, so the
  // distance is 2000 / 60 * r / (1 - r), about 982.
  const double r = std::pow(0.135, 1.0 / 60);
  EXPECT_NEAR(Y(), 2000.0 / 60 * r / (1 - r), 2);
  float stoppedAt = Y();
  Step(30);
  EXPECT_EQ(Y(), stoppedAt);
}

TEST_F(ScrollView, ElasticContentSpringsBackInsideTheViewport) {
  struct Case {
    const char* what;
    float start, end;
  };
  for (Case c : {Case{"pulled down past the top", -300, 0}, Case{"pushed up past the bottom", 1100, 800},
                 Case{"inside", 300, 300}}) {
    content->SetAnchoredPosition({0, c.start});
    scroll->StopMovement();
    Step(60);
    EXPECT_NEAR(Y(), c.end, 0.5) << c.what;
    EXPECT_EQ(scroll->Velocity().y, 0) << c.what;
  }
}

TEST_F(ScrollView, ClampedContentNeverLeavesTheViewport) {
  scroll->movementType = Movement::Clamped;
  scroll->SetVelocity({0, 5000});
  Step(120);
  EXPECT_NEAR(Y(), 800, 1e-3);
}

TEST_F(ScrollView, NormalisedPositionRoundTripsAndMeansTheHiddenShare) {
  struct Case {
    float normalised, anchoredY;
  };
  // 1 shows the top (y 0), 0 the bottom (y 800).
  for (Case c : {Case{1, 0}, Case{0.75f, 200}, Case{0.5f, 400}, Case{0, 800}}) {
    scroll->SetVerticalNormalizedPosition(c.normalised);
    EXPECT_NEAR(Y(), c.anchoredY, 1e-2) << c.normalised;
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalised, 1e-4) << c.normalised;
  }
}

TEST_F(ScrollView, HorizontalNormalisedPositionCountsFromTheLeftEdge) {
  scroll->horizontal = true;
  content->SetSizeDelta({1400, 1200});  // 1000 hidden across
  Layout().Rebuild();
  scroll->SetHorizontalNormalizedPosition(0);
  EXPECT_NEAR(content->AnchoredPosition().x, 500, 1e-2) << "left edges meet";
  scroll->SetHorizontalNormalizedPosition(0.3f);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.3f, 1e-4);
  EXPECT_NEAR(content->AnchoredPosition().x, 200, 1e-2);
}

TEST_F(ScrollView, DraggingMovesTheContentWithTheFingerAndLetsItCoast) {
  auto& input = engine->Service<widgets::EventSystem>();
  input.PointerDown({540, 800});
  Step();
  for (int i = 1; i <= 10; ++i) {
    input.PointerMove({540, 800 + 20.0f * i});
    Step();
  }
  // The drag begins at the first move (20 past the press) and follows from there.
  EXPECT_NEAR(Y(), 180, 1e-3);
  input.PointerUp({540, 1000});
  Step();
  EXPECT_GT(scroll->Velocity().y, 0) << "released while moving";
  float released = Y();
  Step(10);
  EXPECT_GT(Y(), released);
}

TEST_F(ScrollView, APressStopsTheCoasting) {
  scroll->SetVelocity({0, 1500});
  Step(2);
  engine->Service<widgets::EventSystem>().PointerDown({540, 800});
  Step();
  EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
}

TEST_F(ScrollView, ValueChangedReportsTheNormalisedPositionWhenTheContentMoves) {
  std::vector<Vector2> reported;
  scroll->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p); });
  Step(2);
  reported.clear();
  Step();
  EXPECT_TRUE(reported.empty()) << "nothing moved";
  scroll->SetVerticalNormalizedPosition(0.5f);
  Step();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0].y, 0.5f, 1e-4);
}

}  // namespace
