// The layout pass lays out only what announced a change. After each kind of change the UI
// must stand exactly where a walk of the whole UI puts it (rectangles, draw order, what the
// pointer hits), and only the rectangles the change reaches may have been computed again.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "ui_tree.h"

namespace {

using namespace ui_test;

// Everything a later reader of the layout sees.
struct Picture {
  std::vector<std::pair<std::string, std::array<platform::Vector3, 4>>> corners;
  std::vector<std::string> drawn;
  std::vector<std::string> hits;  // the graphic the pointer finds at each drawn graphic's centre
  bool operator==(const Picture&) const = default;
};

// Canvas
//   Panel (image)        A (image), B (image) > B1 (image, stretched), Plain (no rectangle) > P1 (image),
//                        Bare (rectangle only), Label (text)
//   Row (row of three)   R1, R2, R3
//   List (column, fitted to its height)   L1, L2
//   Over (a canvas drawn above its parent)   O1
struct Tree {
  Node* canvas;
  Node *panel, *a, *b, *b1, *plain, *p1, *bare, *label;
  Node *row, *r1, *r2, *r3;
  Node *list, *l1, *l2;
  Node *over, *o1;

  Tree() {
    canvas = MakeCanvas();
    panel = MakeImage("Panel", canvas, {100, 100}, {800, 1000});
    a = MakeImage("A", panel, {10, 10}, {200, 200});
    b = MakeImage("B", panel, {300, 10}, {200, 200});
    b1 = MakeImage("B1", b, {0, 0}, {0, 0});
    auto* stretched = b1->GetComponent<widgets::RectTransform>();
    stretched->SetAnchorMax({1, 1});
    stretched->SetSizeDelta({-20, -20});
    stretched->SetAnchoredPosition({10, 10});
    plain = Node::Create("Plain", panel);
    plain->SetLocalPosition({400, 600, 0});
    p1 = MakeImage("P1", plain, {0, 0}, {50, 50});
    bare = Node::Create("Bare", panel);
    Place(bare, {600, 600}, {100, 100});
    label = Node::Create("Label", panel);
    Place(label, {600, 800}, {150, 60});
    label->AddComponent<widgets::Text>()->text = "100";

    row = Node::Create("Row", canvas);
    Place(row, {0, 1500}, {900, 200});
    row->AddComponent<widgets::HorizontalLayoutGroup>()->spacing = 10;
    r1 = MakeImage("R1", row, {0, 0}, {100, 100});
    r2 = MakeImage("R2", row, {0, 0}, {100, 100});
    r3 = MakeImage("R3", row, {0, 0}, {100, 100});

    list = Node::Create("List", canvas);
    Place(list, {950, 1200}, {120, 10});
    list->AddComponent<widgets::VerticalLayoutGroup>()->spacing = 5;
    list->AddComponent<widgets::ContentSizeFitter>()->fitHeight = true;
    l1 = MakeImage("L1", list, {0, 0}, {100, 50});
    l2 = MakeImage("L2", list, {0, 0}, {100, 50});

    over = Node::Create("Over", canvas);
    Place(over, {50, 1750}, {300, 100});
    auto* nested = over->AddComponent<widgets::Canvas>();
    nested->overrideSorting = true;
    nested->sortOrder = 5;
    o1 = MakeImage("O1", over, {0, 0}, {100, 100});
    // Under the panel on screen, but drawn above it by its canvas.
    over->GetComponent<widgets::RectTransform>()->SetAnchoredPosition({120, 120});
  }
};

void Collect(const Node& node, std::vector<std::pair<std::string, std::array<platform::Vector3, 4>>>& out) {
  if (auto* rect = node.GetComponent<widgets::RectTransform>(); rect && rect->IsLaidOut())
    out.emplace_back(node.Name(), rect->WorldCorners());
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), out);
}

void CollectComputed(const Node& node, unsigned pass, std::set<std::string>& out, bool all) {
  if (auto* rect = node.GetComponent<widgets::RectTransform>(); rect && rect->IsLaidOut())
    if (all || rect->ComputedInPass() == pass) out.insert(node.Name());
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectComputed(*node.Child(i), pass, out, all);
}

struct ChangeCase {
  const char* name;
  std::function<void(Tree&, widgets::Screen&)> change;
  // The rectangles computed again; empty with `everything` set: the whole UI.
  std::set<std::string> computed;
  bool everything = false;
  bool visible = true;  // the picture differs from before the change
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class LayoutChanges : public UiFixture, public testing::WithParamInterface<ChangeCase> {
 protected:
  Picture Snap(const Tree& tree) {
    Picture p;
    Collect(*tree.canvas, p.corners);
    for (widgets::Graphic* g : Layout().DrawList()) {
      if (!g) continue;
      p.drawn.push_back(g->GetNode().Name());
      widgets::Graphic* hit = Layout().Raycast(g->GetRectTransform()->ScreenCenter());
      p.hits.push_back(hit ? hit->GetNode().Name() : "-");
    }
    return p;
  }
};

widgets::RectTransform& RectOf(Node* n) { return *n->GetComponent<widgets::RectTransform>(); }

using S = std::set<std::string>;
const S Everything{};

const ChangeCase changeCases[] = {
    {"MoveANode", [](Tree& t, widgets::Screen&) { t.a->SetLocalPosition({40, 40, 0}); }, {"A"}},
    {"ScaleAParent", [](Tree& t, widgets::Screen&) { t.panel->SetLocalScale({0.5f, 0.5f, 1}); },
     {"Panel", "A", "B", "B1", "P1", "Bare", "Label"}},
    {"RotateANode", [](Tree& t, widgets::Screen&) { t.b->SetLocalEulerAngles({0, 0, 30}); }, {"B", "B1"}},
    {"ResizeARectangle", [](Tree& t, widgets::Screen&) { RectOf(t.b).SetSizeDelta({260, 240}); }, {"B", "B1"}},
    {"ReanchorARectangle",
     [](Tree& t, widgets::Screen&) {
       RectOf(t.b).SetAnchorMin({0.5f, 0.5f});
       RectOf(t.b).SetAnchorMax({0.5f, 0.5f});
     },
     {"B", "B1"}},
    {"MoveAPivot", [](Tree& t, widgets::Screen&) { RectOf(t.a).SetPivot({0.5f, 0.5f}); }, {"A"}},
    {"SetOffsets", [](Tree& t, widgets::Screen&) { RectOf(t.b1).SetOffsetMax({-40, -5}); }, {"B1"}},
    {"SetAnchoredPosition", [](Tree& t, widgets::Screen&) { RectOf(t.l2).SetAnchoredPosition({5, 5}); },
     {"List", "L1", "L2"}, false, false},  // the column arranges its children again and puts it back
    {"MoveAPlainNode", [](Tree& t, widgets::Screen&) { t.plain->SetLocalPosition({420, 640, 0}); }, {"P1"}},
    {"ResizeAChildOfARow", [](Tree& t, widgets::Screen&) { RectOf(t.r2).SetSizeDelta({180, 100}); },
     {"Row", "R1", "R2", "R3"}},
    {"ChangeTheRowSpacing",
     [](Tree& t, widgets::Screen&) { t.row->GetComponent<widgets::HorizontalLayoutGroup>()->spacing = 40; },
     {"Row", "R1", "R2", "R3"}},
    {"GrowAFittedListItem", [](Tree& t, widgets::Screen&) { RectOf(t.l1).SetSizeDelta({100, 90}); }, {"List", "L1", "L2"}},
    {"FitTheListWidthToo",
     [](Tree& t, widgets::Screen&) { t.list->GetComponent<widgets::ContentSizeFitter>()->fitWidth = true; },
     {"List", "L1", "L2"}},
    {"ResizeTheScreen", [](Tree&, widgets::Screen& screen) { screen.SetSize(720, 1600); }, Everything, true},
    {"ReorderACanvas", [](Tree& t, widgets::Screen&) { t.over->GetComponent<widgets::Canvas>()->sortOrder = -1; },
     Everything, true},
    {"HideANode", [](Tree& t, widgets::Screen&) { t.b->SetActive(false); }, Everything, true},
    {"DisableAGraphic", [](Tree& t, widgets::Screen&) { t.a->GetComponent<widgets::Image>()->SetEnabled(false); },
     Everything, true},
    {"AddAGraphic", [](Tree& t, widgets::Screen&) { t.bare->AddComponent<widgets::Image>(); }, Everything, true},
    {"DestroyAGraphic", [](Tree& t, widgets::Screen&) { Node::Destroy(t.a->GetComponent<widgets::Image>()); },
     Everything, true},
    {"DestroyARectangle", [](Tree& t, widgets::Screen&) { Node::Destroy(t.b->GetComponent<widgets::RectTransform>()); },
     Everything, true},
    {"Reparent", [](Tree& t, widgets::Screen&) { t.b1->SetParent(t.a, false); }, Everything, true},
    {"ReorderSiblings", [](Tree& t, widgets::Screen&) { t.a->SetAsLastSibling(); }, Everything, true},
    {"AddANode", [](Tree& t, widgets::Screen&) { MakeImage("New", t.a, {5, 5}, {20, 20}); }, Everything, true},
    {"ChangeAText", [](Tree& t, widgets::Screen&) { t.label->GetComponent<widgets::Text>()->text = "100000"; }, {}, false,
     false},
    {"ChangeASprite", [](Tree& t, widgets::Screen&) { t.a->GetComponent<widgets::Image>()->sprite = "Texture/UI/Box_01"; },
     {}, false, false},
};

TEST_P(LayoutChanges, LaysOutWhatChangedAndStandsWhereAWholeWalkPutsIt) {
  const ChangeCase& c = GetParam();
  Tree tree;
  Layout().Rebuild();
  Layout().Rebuild();
  const Picture before = Snap(tree);
  // The settled UI: a pass with nothing announced computes nothing.
  S idle;
  CollectComputed(*tree.canvas, Layout().PassCount(), idle, false);
  EXPECT_TRUE(idle.empty()) << *idle.begin();

  c.change(tree, GetScreen());
  Layout().Rebuild();
  const Picture after = Snap(tree);
  S computed;
  CollectComputed(*tree.canvas, Layout().PassCount(), computed, false);
  S expected = c.computed;
  if (c.everything) CollectComputed(*tree.canvas, 0, expected, true);
  EXPECT_EQ(computed, expected);

  Layout().Invalidate();
  Layout().Rebuild();
  const Picture whole = Snap(tree);
  EXPECT_EQ(after.corners, whole.corners);
  EXPECT_EQ(after.drawn, whole.drawn);
  EXPECT_EQ(after.hits, whole.hits);
  if (c.visible)
    EXPECT_NE(before, after) << "the change should show";
  else
    EXPECT_EQ(before, after);
}

class LayoutSettling : public UiFixture {};

INSTANTIATE_TEST_SUITE_P(Kinds, LayoutChanges, testing::ValuesIn(changeCases),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A fitted list inside a column: when an item grows, the list grows in that pass, and the
// column, which placed the list at its old size, places it and what follows it again in
// the next, as a whole walk would.
TEST_F(LayoutSettling, AFittedListInsideAColumnSettlesAsAWholeWalkDoes) {
  Node* canvas = MakeCanvas();
  Node* column = Node::Create("Column", canvas);
  Place(column, {100, 100}, {400, 1500});
  column->AddComponent<widgets::VerticalLayoutGroup>()->spacing = 10;
  Node* list = Node::Create("List", column);
  Place(list, {0, 0}, {300, 10});
  list->AddComponent<widgets::VerticalLayoutGroup>();
  list->AddComponent<widgets::ContentSizeFitter>()->fitHeight = true;
  Node* item = MakeImage("Item", list, {0, 0}, {300, 50});
  Node* below = MakeImage("Below", column, {0, 0}, {300, 80});
  for (int i = 0; i < 3; ++i) Layout().Rebuild();
  const float belowTop = RectOf(below).WorldCorners()[1].y;

  RectOf(item).SetSizeDelta({300, 150});
  Layout().Rebuild();
  Layout().Rebuild();
  std::vector<std::pair<std::string, std::array<platform::Vector3, 4>>> settled, whole;
  Collect(*canvas, settled);
  EXPECT_FLOAT_EQ(RectOf(below).WorldCorners()[1].y, belowTop - 100);  // moved down by the growth
  Layout().Invalidate();
  Layout().Rebuild();
  Collect(*canvas, whole);
  EXPECT_EQ(settled, whole);
}

// A canvas under another node stands where the screen puts it whatever that node does, and
// its rectangles follow.
TEST_F(LayoutSettling, ACanvasUnderAMovedNodeIsPlacedAgain) {
  Node* stage = Node::Create("Stage");
  Node* canvas = MakeCanvas();
  canvas->SetParent(stage, false);
  Node* image = MakeImage("Image", canvas, {10, 10}, {100, 100});
  Layout().Rebuild();
  const auto corners = RectOf(image).WorldCorners();
  stage->SetLocalPosition({500, 300, 0});
  stage->SetLocalEulerAngles({0, 0, 90});
  Layout().Rebuild();
  EXPECT_EQ(RectOf(image).ComputedInPass(), Layout().PassCount());
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(RectOf(image).WorldCorners()[i].x, corners[i].x, 1e-3) << i;
    EXPECT_NEAR(RectOf(image).WorldCorners()[i].y, corners[i].y, 1e-3) << i;
  }
}

}  // namespace
