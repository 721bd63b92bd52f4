// Snapping scroll lists: to the nearest child by layout (ScrollRectCenter), to the nearest
// page by normalised position (UGUICenterOnChild), and the angle sort key.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helpers_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_layout.h"
#include "ui/scroll_rect_center.h"
#include "ui/sort_angle.h"
#include "ui/ugui_center_on_child.h"

namespace {

using helpers_test::HelpersFixture;
using platform::Node;
using platform::Vector2;
using platform::Vector3;
namespace widgets = platform::widgets;

// A scroll view 1000 x 300 whose top-left corner is at (40, 1100) on a 1080 x 1920 canvas,
// its content hung from the view's top-left corner: the list prefabs' arrangement.
class ScrollListFixture : public HelpersFixture {
 protected:
  ScrollListFixture() {
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<widgets::RectTransform>();
    canvas->AddComponent<widgets::Canvas>();
    view = Node::Create("List", canvas);
    auto* rect = view->AddComponent<widgets::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({1000, 300});
    rect->SetAnchoredPosition({40, 1100});
    view->AddComponent<widgets::Image>();
    content = Node::Create("Content", view);
    contentRect = content->AddComponent<widgets::RectTransform>();
    // Anchors and pivot all sit at the top-left corner, so a content position of {0, 0} lines its
    // corner up with the view's. Scrolling on makes x fall below 0 in a horizontal list and y rise
    // above 0 in a vertical one.
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({0, 1});
    contentRect->SetPivot({0, 1});
    scroll = view->AddComponent<widgets::ScrollRect>();
    scroll->SetContent(contentRect);
  }

  void AddItems(const std::vector<Vector2>& sizes) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      Node* item = Node::Create("Item" + std::to_string(i), content);
      auto* r = item->AddComponent<widgets::RectTransform>();
      r->SetSizeDelta(sizes[i]);
    }
  }
  // The rebuild gives the children their places before the two frames run the components that
  // measure them.
  void Settle() {
    engine->Service<widgets::UiLayout>().Rebuild();
    Step(2);
  }
  // A finger drag over the view in ten moves; the view follows from the first move on.
  void Drag(Vector2 by) {
    auto& input = engine->Service<widgets::EventSystem>();
    // The middle of the view, which spans x 40 to 1040 and y 800 to 1100, so the press lands on
    // the list.
    const Vector2 from{540, 950};
    input.PointerDown(from);
    Step();
    for (int i = 1; i <= 10; ++i) {
      // Each move is a tenth of the way, and the first one only starts the drag. A drag of -200 is
      // ten moves of 20, of which nine carry the content: 180 units.
      input.PointerMove(from + by * (static_cast<float>(i) / 10));
      Step();
    }
    input.PointerUp(from + by);
    Step();
  }
  float ContentX() const { return content->LocalPosition().x; }
  float ContentY() const { return content->LocalPosition().y; }
  void SetContent(float x, float y) { content->SetLocalPosition({x, y, 0}); }

  Node* view = nullptr;
  Node* content = nullptr;
  widgets::RectTransform* contentRect = nullptr;
  widgets::ScrollRect* scroll = nullptr;
  // Left at its defaults and passed when a test calls the drag handlers directly, without going
  // through the event system.
  widgets::PointerEventData event;
};

// ---------------------------------------------------------------- ScrollRectCenter

class CentreOnChild : public ScrollListFixture {
 protected:
  ui::ScrollRectCenter* Centre(ui::ScrollDir dir) {
    auto* c = view->AddComponent<ui::ScrollRectCenter>();
    // Set before the callers run Settle, so the component has its direction by its first frame.
    c->Dir = dir;
    return c;
  }
  // Items 200, 300, 200, 250, 200 wide with 20 between: child i is centred in the
  // 1000-wide view at content x 400, 130, -140, -385, -630.
  ui::ScrollRectCenter* HorizontalList() {
    // The width is 1150 for the items plus four gaps of 20. Child 1 starts at 220 and its middle
    // is at 370, so it reaches the view's middle at 500 when the content is at 500 - 370 = 130.
    contentRect->SetSizeDelta({1230, 300});
    content->AddComponent<widgets::HorizontalLayoutGroup>()->spacing = 20;
    AddItems({{200, 300}, {300, 300}, {200, 300}, {250, 300}, {200, 300}});
    auto* c = Centre(ui::ScrollDir::Horizontal);
    Settle();
    return c;
  }
  // Items 100, 150, 100 high with 10 between: centred in the 300-high view at content y
  // -100, 35, 170.
  ui::ScrollRectCenter* VerticalList() {
    scroll->horizontal = false;
    // The height is 350 for the items plus two gaps of 10. Child 1 has its middle 110 + 75 = 185
    // below the top, and the view's middle is 150 below, so the content has to rise by 35.
    contentRect->SetSizeDelta({1000, 370});
    content->AddComponent<widgets::VerticalLayoutGroup>()->spacing = 10;
    AddItems({{1000, 100}, {1000, 150}, {1000, 100}});
    auto* c = Centre(ui::ScrollDir::Vertical);
    Settle();
    return c;
  }
  // A release from wherever the test put the content, with no finger movement to shift it.
  // Beginning first drops the child chosen before.
  void Release(ui::ScrollRectCenter* c) {
    c->OnBeginDrag(event);
    c->OnEndDrag(event);
  }
};

TEST_F(CentreOnChild, HorizontalDragsSnapToTheNearestChildInBothDirectionsAndAtBothEnds) {
  ui::ScrollRectCenter* c = HorizontalList();
  const std::vector<float> centred{400, 130, -140, -385, -630};
  // Content 1230 wide in a 1000-wide view fits only from x -230 to 0. Centring the end children
  // needs 400 and -630, so a scroll view that kept its content within bounds would fight the
  // glide.
  EXPECT_EQ(scroll->movementType, widgets::ScrollRect::MovementType::Unrestricted) << "the component does the stopping";
  struct Case {
    const char* what;
    int startChild;
    float dragX;  // the view follows 9/10 of it
    int expected;
  };
  // First case: 400 - 180 = 220, which is 90 from child 1 and 180 from child 0. Last case: -630 +
  // 180 = -450, which is 65 from child 3 and 180 from child 4.
  for (Case k : {Case{"left, one child on", 0, -200, 1}, Case{"left, a short way", 1, -100, 1},
                 Case{"left, two children on", 1, -600, 3}, Case{"right, back one", 3, 300, 2},
                 Case{"right, a short way", 2, 100, 2}, Case{"right, past the first child", 0, 500, 0},
                 Case{"left, past the last child", 4, -500, 4}, Case{"right, off the last", 4, 200, 3}}) {
    SetContent(centred[k.startChild], 0);
    Drag({k.dragX, 0});
    // The child is chosen at the release; the 120 frames after it only carry the content there.
    EXPECT_EQ(c->CurCenterChildIndex(), k.expected) << k.what;
    Step(120);
    EXPECT_NEAR(ContentX(), centred[k.expected], 0.01) << k.what;
    EXPECT_FALSE(c->IsCentering()) << k.what;
    ASSERT_NE(c->CurCenterChildItem(), nullptr) << k.what;
    EXPECT_EQ(c->CurCenterChildItem()->Name(), "Item" + std::to_string(k.expected)) << k.what;
    EXPECT_EQ(ContentY(), 0) << k.what << ": the other coordinate stays";
  }
  EXPECT_EQ(c->ChildrenPos(), centred);
}

TEST_F(CentreOnChild, VerticalDragsSnapToTheNearestChildInBothDirectionsAndAtBothEnds) {
  ui::ScrollRectCenter* c = VerticalList();
  const std::vector<float> centred{-100, 35, 170};
  struct Case {
    const char* what;
    int startChild;
    float dragY;  // screen y is up, like the content's
    int expected;
  };
  // First case: -100 + 108 = 8, 27 from child 1 and 108 from child 0. Last case: -100 + 54 = -46,
  // 54 from child 0 and 81 from child 1, so the list falls back.
  for (Case k : {Case{"up, one child on", 0, 120, 1}, Case{"up, past the last", 1, 500, 2},
                 Case{"down, one child back", 2, -120, 1}, Case{"down, past the first", 1, -600, 0},
                 Case{"up, too little to leave", 0, 60, 0}}) {
    SetContent(0, centred[k.startChild]);
    Drag({0, k.dragY});
    EXPECT_EQ(c->CurCenterChildIndex(), k.expected) << k.what;
    Step(120);
    EXPECT_NEAR(ContentY(), centred[k.expected], 0.01) << k.what;
    EXPECT_EQ(ContentX(), 0) << k.what;
  }
}

TEST_F(CentreOnChild, TheGlideCoversAShareOfTheRestEachFrameAndStopsWithinAHundredth) {
  ui::ScrollRectCenter* c = HorizontalList();
  SetContent(300, 0);  // between child 0 (400) and child 1 (130): nearer 400
  Release(c);
  ASSERT_TRUE(c->IsCentering());
  EXPECT_EQ(c->TargetPos(), 400);
  Step();
  // 20 per second over 1/60 s: a third of the remaining 100.
  EXPECT_NEAR(ContentX(), 300 + 100.0f / 3, 0.01);
  int frames = 1;
  // The cap of 300 ends the loop with a failure, not a hang, if the glide never finishes.
  while (c->IsCentering() && frames < 300) {
    Step();
    ++frames;
  }
  EXPECT_LT(std::abs(ContentX() - 400), 0.01f);
  // Two thirds of the distance is left after each frame, so 100 drops below 0.01 after about 23
  // frames; 40 leaves room.
  EXPECT_LT(frames, 40);
}

TEST_F(CentreOnChild, AReleaseExactlyHalfwayCentresTheFirstOfTheTwo) {
  ui::ScrollRectCenter* c = HorizontalList();
  // 265 is 135 from both children, and -507.5 below is 122.5 from both. These values are exact in
  // floating point, so the ties are real and the lower index has to win.
  SetContent((400 + 130) / 2.0f, 0);
  Release(c);
  EXPECT_EQ(c->CurCenterChildIndex(), 0);
  SetContent((-385 - 630) / 2.0f, 0);
  Release(c);
  EXPECT_EQ(c->CurCenterChildIndex(), 3);
}

TEST_F(CentreOnChild, ABeginningDragStopsCentringAndForgetsTheChild) {
  ui::ScrollRectCenter* c = HorizontalList();
  EXPECT_EQ(c->CurCenterChildItem(), nullptr) << "nothing chosen yet";
  // At 0 the nearest place is child 1's 130, so the release has somewhere to glide to and centring
  // really starts before the next drag interrupts it.
  SetContent(0, 0);
  c->OnEndDrag(event);
  ASSERT_TRUE(c->IsCentering());
  c->OnBeginDrag(event);
  EXPECT_FALSE(c->IsCentering());
  EXPECT_EQ(c->CurCenterChildIndex(), -1);
  EXPECT_EQ(c->CurCenterChildItem(), nullptr);
  Step(30);
  EXPECT_EQ(ContentX(), 0) << "no glide while the finger holds it";
}

TEST_F(CentreOnChild, GridsStepByCellAndSpacing) {
  struct Case {
    const char* what;
    ui::ScrollDir dir;
    widgets::GridLayoutGroup::Constraint constraint;
    Vector2 spacing;
    std::vector<float> centred;
  };
  // Cells 200 x 100; the view is 1000 wide and 300 high.
  for (const Case& k : {Case{"horizontal",
                             ui::ScrollDir::Horizontal,
                             widgets::GridLayoutGroup::Constraint::FixedRowCount,
                             {30, 0},
                             {400, 170, -60}},
                        Case{"vertical",
                             ui::ScrollDir::Vertical,
                             widgets::GridLayoutGroup::Constraint::FixedColumnCount,
                             {0, 20},
                             {-100, 20, 140}}}) {
    // Each case gets its own list beside the fixture's, since the two need different constraints
    // and directions.
    Node* list = Node::Create("Grid list", view->Parent());
    auto* rect = list->AddComponent<widgets::RectTransform>();
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({1000, 300});
    Node* gridNode = Node::Create("Content", list);
    auto* gridRect = gridNode->AddComponent<widgets::RectTransform>();
    gridRect->SetPivot({0, 1});
    gridRect->SetSizeDelta({1000, 1000});
    auto* grid = gridNode->AddComponent<widgets::GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = k.spacing;
    grid->constraint = k.constraint;
    // A single row or column, so that each cell is a stop of its own along the scroll direction.
    grid->constraintCount = 1;
    for (int i = 0; i < 3; ++i)
      Node::Create("Cell" + std::to_string(i), gridNode)->AddComponent<widgets::RectTransform>();
    auto* listScroll = list->AddComponent<widgets::ScrollRect>();
    listScroll->SetContent(gridRect);
    auto* c = list->AddComponent<ui::ScrollRectCenter>();
    c->Dir = k.dir;
    Settle();
    // Only the scrolled coordinate changes, to 1 past the third cell's place; the other is written
    // back as it was read.
    Vector3 p = gridNode->LocalPosition();
    (k.dir == ui::ScrollDir::Horizontal ? p.x : p.y) = k.centred[2] + 1;
    gridNode->SetLocalPosition(p);
    Release(c);
    EXPECT_EQ(c->ChildrenPos(), k.centred) << k.what;
    EXPECT_EQ(c->CurCenterChildIndex(), 2) << k.what;
  }
}

TEST_F(CentreOnChild, AMismatchedOrMissingPartLogsItsErrorAndNeverCentres) {
  struct Case {
    const char* what;
    bool withScrollRect;
    int group;  // 0 none, 1 horizontal list, 2 vertical list
    ui::ScrollDir dir;
    const char* error;
  };
  for (Case k : {Case{"horizontal view, vertical list", true, 2, ui::ScrollDir::Horizontal,
                      "Horizontal ScrollView is using VerticalLayoutGroup"},
                 Case{"vertical view, horizontal list", true, 1, ui::ScrollDir::Vertical,
                      "Vertical ScrollView is using HorizontalLayoutGroup"},
                 Case{"no layout group", true, 0, ui::ScrollDir::Horizontal, "LayoutGroup component is null"},
                 Case{"no scroll view", false, 1, ui::ScrollDir::Horizontal, "ScrollRect is null"}}) {
    // Otherwise an error logged by an earlier case could satisfy the check for this one.
    platform::Log::Clear();
    Node* list = Node::Create("Other list", view->Parent());
    list->AddComponent<widgets::RectTransform>()->SetSizeDelta({1000, 300});
    Node* inner = Node::Create("Content", list);
    auto* innerRect = inner->AddComponent<widgets::RectTransform>();
    if (k.group == 1) inner->AddComponent<widgets::HorizontalLayoutGroup>();
    if (k.group == 2) inner->AddComponent<widgets::VerticalLayoutGroup>();
    for (int i = 0; i < 3; ++i) Node::Create("Row", inner)->AddComponent<widgets::RectTransform>();
    if (k.withScrollRect) {
      auto* listScroll = list->AddComponent<widgets::ScrollRect>();
      listScroll->SetContent(innerRect);
      listScroll->movementType = widgets::ScrollRect::MovementType::Unrestricted;  // no spring back either
    }
    auto* c = list->AddComponent<ui::ScrollRectCenter>();
    c->Dir = k.dir;
    Settle();
    // The error is there after Settle, before any drag, so a wrong set-up shows without the player
    // touching the list.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, k.error)) << k.what;
    // An odd position that matches no centred place, so any movement would show. The release must
    // also do no harm where there is no scroll view at all.
    inner->SetLocalPosition({-77, 33, 0});
    Release(c);
    Step(30);
    EXPECT_FALSE(c->IsCentering()) << k.what;
    EXPECT_EQ(c->CurCenterChildIndex(), -1) << k.what;
    EXPECT_EQ(inner->LocalPosition(), (Vector3{-77, 33, 0})) << k.what;
    EXPECT_TRUE(c->ChildrenPos().empty()) << k.what;
  }
}

TEST_F(CentreOnChild, ChildrenAddedAfterTheStartAreCountedAtTheNextRelease) {
  ui::ScrollRectCenter* c = HorizontalList();
  // HorizontalList has already run its frames, so the component started with five children.
  Node* extra = Node::Create("Item5", content);
  extra->AddComponent<widgets::RectTransform>()->SetSizeDelta({200, 300});
  Settle();
  // The new item starts at 1230 + 20 = 1250 with its middle at 1350, which centres it at 500 -
  // 1350 = -850. From -900 that is 50 away, against 270 for child 4.
  SetContent(-900, 0);
  Release(c);
  EXPECT_EQ(c->CurCenterChildIndex(), 5);
  EXPECT_FLOAT_EQ(c->TargetPos(), -850);
}

// ---------------------------------------------------------------- UGUICenterOnChild

// Content 1400 wide in the 1000-wide view: 400 hidden, so a normalised position p puts the
// content at x = -400 p exactly.
class CentreOnPage : public ScrollListFixture {
 protected:
  CentreOnPage() {
    // Leaves the horizontal position as the one the pages are measured on; the column further down
    // switches the other axis off instead.
    scroll->vertical = false;
    contentRect->SetSizeDelta({1400, 300});
    // No layout group places these items. Pages are spread by their number, so neither the size
    // nor the place of an item matters here.
    AddItems({{200, 300}, {200, 300}, {200, 300}, {200, 300}, {200, 300}, {200, 300}});
    content->Child(5)->SetActive(false);  // not a page
    pages = view->AddComponent<ui::UGUICenterOnChild>();
    pages->UIGrid = content;
    pages->onMoveComplete = [this](int page) { reported.push_back(page); };
  }
  float Position() const { return scroll->HorizontalNormalizedPosition(); }
  // The position is set before the handlers run, because the release picks its page from where the
  // view stands.
  void ReleaseAt(float normalised) {
    scroll->SetHorizontalNormalizedPosition(normalised);
    pages->OnBeginDrag(event);
    pages->OnEndDrag(event);
  }

  ui::UGUICenterOnChild* pages = nullptr;
  std::vector<int> reported;
};

TEST_F(CentreOnPage, ActiveChildrenBecomePagesSpreadEvenlyFromZeroToOne) {
  // Set before the first frame, so the component initialises itself during Settle; the other tests
  // call Init by hand.
  pages->isAutoInit = true;
  Settle();
  EXPECT_TRUE(pages->IsInit());
  EXPECT_EQ(pages->GetTotalPages(), 5);
  EXPECT_EQ(pages->PagePositions(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(CentreOnPage, AReleaseGlidesToTheNearestPageAndReportsItAtOnce) {
  pages->Init();
  Settle();
  struct Case {
    float releasedAt;
    int page;
  };
  // The pages are 0.25 apart. 0.375 and 0.625 lie exactly halfway between two of them and go to
  // the lower one; -0.3 and 1.4 lie outside the range and go to the end pages.
  for (Case k : {Case{0.3f, 1}, Case{0.375f, 1}, Case{0.625f, 2}, Case{0.9f, 4}, Case{0.1f, 0}, Case{-0.3f, 0},
                 Case{1.4f, 4}, Case{0.7f, 3}}) {
    reported.clear();
    ReleaseAt(k.releasedAt);
    EXPECT_EQ(pages->GetCurrentPageIndex(), k.page) << "released at " << k.releasedAt;
    // No frame has run since the release, and the list holds one entry, so a page is reported a
    // single time.
    EXPECT_EQ(reported, std::vector<int>{k.page}) << "told before the glide, released at " << k.releasedAt;
    Step(120);
    EXPECT_NEAR(Position(), k.page * 0.25f, 1e-3) << "released at " << k.releasedAt;
  }
}

TEST_F(CentreOnPage, FingerDragsInBothDirectionsSnapToAPage) {
  pages->Init();
  Settle();
  // 100 units of content move 0.25 of the normalised position.
  struct Case {
    const char* what;
    int startPage;
    float dragX;  // the view follows 9/10 of it
    int page;
  };
  // Third case: nine tenths of 200 is 180 units, or 0.45, which takes the position from 1 to 0.55.
  // That is nearest to page 2 at 0.5.
  for (Case k : {Case{"left, one page on", 0, -100, 1}, Case{"left, three pages on", 1, -350, 4},
                 Case{"right, back two", 4, 200, 2}, Case{"right, past the first page", 1, 400, 0},
                 Case{"left, past the last page", 3, -600, 4}}) {
    pages->SetCurrentPageIndex(k.startPage);
    // Setting the page only starts a glide, so the view needs these frames to reach the start page
    // before the finger goes down.
    Step(120);
    ASSERT_NEAR(Position(), k.startPage * 0.25f, 1e-3) << k.what;
    Drag({k.dragX, 0});
    EXPECT_EQ(pages->GetCurrentPageIndex(), k.page) << k.what;
    Step(120);
    EXPECT_NEAR(Position(), k.page * 0.25f, 1e-3) << k.what;
  }
}

TEST_F(CentreOnPage, NothingMovesWhileTheFingerHoldsTheView) {
  pages->Init();
  Settle();
  pages->SetCurrentPageIndex(2);
  // Comes before any frame has run, so the glide to page 2 never gets to move the view. The
  // release then picks page 0, and page 2 is forgotten.
  pages->OnBeginDrag(event);
  Step(60);
  EXPECT_NEAR(Position(), 0, 1e-3);
  pages->OnEndDrag(event);
  EXPECT_EQ(pages->GetCurrentPageIndex(), 0) << "the release chose again, from where the view stood";
}

TEST_F(CentreOnPage, LeftAndRightStayWithinThePages) {
  pages->Init();
  Settle();
  struct Case {
    int from;
    bool right;
    int to;
  };
  // The ends hold: left from page 0 and right from page 4 stay put and do not wrap round.
  for (Case k : {Case{0, false, 0}, Case{4, true, 4}, Case{2, true, 3}, Case{2, false, 1}, Case{3, true, 4}}) {
    pages->SetCurrentPageIndex(k.from);
    if (k.right)
      pages->ToRight();
    else
      pages->ToLeft();
    EXPECT_EQ(pages->GetCurrentPageIndex(), k.to) << k.from << (k.right ? " right" : " left");
    // The target is checked and not the position, since no frame runs between the cases.
    EXPECT_FLOAT_EQ(pages->TargetPagePosition(), k.to * 0.25f);
  }
  // The last case aimed at page 4, so that is where the view ends up once frames run.
  Step(120);
  EXPECT_NEAR(Position(), 1, 1e-3);
}

TEST_F(CentreOnPage, PagesAreMeasuredOnceSoLaterChildrenAreNotCounted) {
  pages->Init();
  Node* late = Node::Create("Late", content);
  late->AddComponent<widgets::RectTransform>();
  // The second Init has to leave the count alone even though the content has a sixth active child
  // by now.
  pages->Init();
  EXPECT_EQ(pages->GetTotalPages(), 5);
}

TEST_F(CentreOnPage, ASinglePageSitsAtZeroAndAVerticalViewUsesItsVerticalPosition) {
  // With child 5 already off, one page is left. Spreading by index / (pages - 1) would divide 0 by
  // 0 here, so a lone page has to be handled apart.
  for (int i = 1; i < 5; ++i) content->Child(i)->SetActive(false);
  pages->Init();
  EXPECT_EQ(pages->PagePositions(), std::vector<float>{0});

  // A vertical list: 900 high content in the 300-high view hides 600.
  Node* list = Node::Create("Column", view->Parent());
  auto* rect = list->AddComponent<widgets::RectTransform>();
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({1000, 300});
  Node* column = Node::Create("Content", list);
  auto* columnRect = column->AddComponent<widgets::RectTransform>();
  columnRect->SetAnchorMin({0, 1});
  columnRect->SetAnchorMax({0, 1});
  columnRect->SetPivot({0, 1});
  columnRect->SetSizeDelta({1000, 900});
  for (int i = 0; i < 3; ++i) Node::Create("Row", column)->AddComponent<widgets::RectTransform>();
  auto* columnScroll = list->AddComponent<widgets::ScrollRect>();
  // With the horizontal axis off, the pages are measured on the vertical position.
  columnScroll->horizontal = false;
  columnScroll->SetContent(columnRect);
  auto* columnPages = list->AddComponent<ui::UGUICenterOnChild>();
  columnPages->UIGrid = column;
  columnPages->Init();
  Settle();
  // Three rows make pages at 0, 0.5 and 1. From 0.8 the last is 0.2 away and the middle one 0.3.
  columnScroll->SetVerticalNormalizedPosition(0.8f);
  columnPages->OnBeginDrag(event);
  columnPages->OnEndDrag(event);
  EXPECT_EQ(columnPages->GetCurrentPageIndex(), 2);
  Step(120);
  EXPECT_NEAR(columnScroll->VerticalNormalizedPosition(), 1, 1e-3);
}

// ---------------------------------------------------------------- SortAngle

TEST(SortAngle, SortsByFallingAngle) {
  struct Case {
    std::vector<float> angles;
    std::vector<int> order;  // indices after sorting
  };
  // Angles compare as plain numbers with no wrap at 360: 359.5 comes first and 0.5 last, although
  // they are one degree apart on a circle.
  for (const Case& k : {Case{{10, 90, 45}, {1, 2, 0}}, Case{{-30, 0, 30}, {2, 1, 0}}, Case{{5}, {0}},
                        Case{{270, 359.5f, 0.5f, 180}, {1, 0, 3, 2}}}) {
    std::vector<ui::SortAngle> items;
    // Index keeps the place before sorting, which is how the order is read back afterwards.
    for (std::size_t i = 0; i < k.angles.size(); ++i) items.push_back({static_cast<int>(i), k.angles[i]});
    std::sort(items.begin(), items.end());
    std::vector<int> order;
    for (const auto& item : items) order.push_back(item.Index);
    EXPECT_EQ(order, k.order);
  }
}

TEST(SortAngle, ComparingPutsTheLargerAngleFirst) {
  const ui::SortAngle small{0, 10}, large{1, 90};
  EXPECT_LT(ui::SortAngle::CompareTo(large, small), 0);
  EXPECT_GT(ui::SortAngle::CompareTo(small, large), 0);
  // Equal angles compare as 0 although the indices differ, so Index breaks no ties and std::sort
  // may leave such items in either order.
  EXPECT_EQ(ui::SortAngle::CompareTo(small, ui::SortAngle{2, 10}), 0);
  // The operator agrees with CompareTo: less means a larger angle, which is why an ordinary
  // ascending sort yields falling angles.
  EXPECT_TRUE(large < small);
  EXPECT_FALSE(small < large);
}

}  // namespace
