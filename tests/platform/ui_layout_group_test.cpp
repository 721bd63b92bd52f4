// Layout groups place their children where a designer expects.
#include <gtest/gtest.h>

#include "platform/component_registry.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/register_ui_components.h"
#include "ui_tree.h"

namespace {

using namespace ui_test;
using Grid = widgets::GridLayoutGroup;

// Corner 0 is taken as the lower-left one, with y growing upwards, so a lower row has a smaller y.
// The node must carry a RectTransform, as the pointer is used unchecked, and the layout must have
// run since the last change for the corners to be current.
Vector2 WorldMin(const Node& node) {
  auto c = node.GetComponent<widgets::RectTransform>()->WorldCorners();
  return {c[0].x, c[0].y};
}

// The tests share one board but ask for different constraints, so MakeBoard hands back the grid
// for them to change before they call Rebuild.
class LayoutGroups : public UiFixture {
 protected:
  // A 1000 x 1300 board centred on the canvas (x 40..1040, y 310..1610) with twelve cells.
  Node* MakeBoard(Grid*& grid) {
    Node* canvas = MakeCanvas();
    Node* board = Node::Create("Board", canvas);
    auto* rect = board->AddComponent<widgets::RectTransform>();
    rect->SetSizeDelta({1000, 1300});
    grid = board->AddComponent<Grid>();
    grid->cellSize = {300, 300};
    grid->spacing = {20, 20};
    grid->padding = {10, 10, 10, 10};
    grid->constraint = Grid::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // Names count from 1 while Child() counts from 0: Child(0) is "Item1 (1)" and Child(11) is
    // "Item1 (12)".
    for (int i = 1; i <= 12; ++i) {
      Node* cell = Node::Create("Item1 (" + std::to_string(i) + ")", board);
      // The cells start at 10 x 10, so finding them at 300 x 300 later proves that the grid sized
      // them.
      cell->AddComponent<widgets::RectTransform>()->SetSizeDelta({10, 10});
    }
    return board;
  }
};

// The block measures 3 * 300 + 2 * 20 = 940 across and 4 * 300 + 3 * 20 = 1260 down. Cell 1 has
// its top at 1610 - 10 = 1600, hence its lower edge at 1300; each step right adds 320 to x and
// each row down takes 320 from y.
TEST_F(LayoutGroups, ATwelveCellGridFillsRowsFromTheUpperLeft) {
  Grid* grid = nullptr;
  Node* board = MakeBoard(grid);
  Layout().Rebuild();
  // Inner box x 50..1030, y 320..1600; the 940 x 1260 block sits at its upper left.
  const Vector2 expected[12] = {{50, 1300}, {370, 1300}, {690, 1300}, {50, 980}, {370, 980}, {690, 980},
                                {50, 660},  {370, 660},  {690, 660},  {50, 340}, {370, 340}, {690, 340}};
  for (int i = 0; i < 12; ++i) {
    const Node& cell = *board->Child(i);
    EXPECT_NEAR(WorldMin(cell).x, expected[i].x, 1e-3) << cell.Name();
    EXPECT_NEAR(WorldMin(cell).y, expected[i].y, 1e-3) << cell.Name();
    EXPECT_EQ(cell.GetComponent<widgets::RectTransform>()->Size(), Vector2(300, 300)) << cell.Name();
  }
}

// Alignment places the whole block in the padded box, while corner and axis only decide which cell
// takes which slot. Centring shares out the spare 980 - 940 = 40 and 1280 - 1260 = 20, so cell 1
// moves from (50, 1300) to (70, 1290). From the lower right the block stays at the upper left, and
// cell 1 takes its last slot, (690, 340).
TEST_F(LayoutGroups, GridCornerAxisAndAlignmentMoveTheCells) {
  struct Case {
    const char* what;
    Grid::Corner corner;
    Grid::Axis axis;
    widgets::TextAnchor alignment;
    Vector2 first, second, last;  // lower-left corners of cells 1, 2 and 12
  };
  const Case cases[] = {
      {"centred block",
       Grid::Corner::UpperLeft,
       Grid::Axis::Horizontal,
       widgets::TextAnchor::MiddleCenter,
       {70, 1290},
       {390, 1290},
       {710, 330}},
      {"from the lower right",
       Grid::Corner::LowerRight,
       Grid::Axis::Horizontal,
       widgets::TextAnchor::UpperLeft,
       {690, 340},
       {370, 340},
       {50, 1300}},
      {"columns first",
       Grid::Corner::UpperLeft,
       Grid::Axis::Vertical,
       widgets::TextAnchor::UpperLeft,
       {50, 1300},
       {50, 980},
       {690, 340}},
  };
  Grid* grid = nullptr;
  Node* board = MakeBoard(grid);
  for (const Case& c : cases) {
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    // Four fixed rows give twelve cells three columns again, so the block keeps its size and only
    // the filling order differs. Nothing restores the column constraint, so the vertical case has
    // to stay last: a case after it would inherit the four rows.
    if (c.axis == Grid::Axis::Vertical) {
      grid->constraint = Grid::Constraint::FixedRowCount;
      grid->constraintCount = 4;
    }
    Layout().Rebuild();
    EXPECT_EQ(WorldMin(*board->Child(0)), c.first) << c.what;
    EXPECT_EQ(WorldMin(*board->Child(1)), c.second) << c.what;
    EXPECT_EQ(WorldMin(*board->Child(11)), c.last) << c.what;
  }
}

// MakeBoard leaves constraintCount at 3, which Flexible must ignore. Two columns need 620 of the
// inner 680 and three would need 940, so cell 3 has to wrap.
TEST_F(LayoutGroups, AFlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
  Grid* grid = nullptr;
  Node* board = MakeBoard(grid);
  grid->constraint = Grid::Constraint::Flexible;
  board->GetComponent<widgets::RectTransform>()->SetSizeDelta({700, 1300});  // inner 680: two 300s and a 20 gap
  Layout().Rebuild();
  EXPECT_EQ(WorldMin(*board->Child(2)).x, WorldMin(*board->Child(0)).x) << "cell 3 starts the second row";
  EXPECT_LT(WorldMin(*board->Child(2)).y, WorldMin(*board->Child(0)).y);
}

// The children are 100, 200 and 300 wide, so a child put in the wrong place shows up in the
// numbers. They start at the left padding, 20, then at 20 + 100 + 10 = 130 and 130 + 200 + 10 =
// 340; centring 50 in a height of 200 gives y 75.
TEST_F(LayoutGroups, InactiveChildrenTakeNoPlaceInARow) {
  Node* canvas = MakeCanvas();
  Node* row = Node::Create("Row", canvas);
  Place(row, {0, 0}, {1000, 200});
  auto* group = row->AddComponent<widgets::HorizontalLayoutGroup>();
  group->spacing = 10;
  group->padding = {20, 0, 0, 0};
  group->childAlignment = widgets::TextAnchor::MiddleLeft;
  Node* children[3];
  for (int i = 0; i < 3; ++i) {
    children[i] = Node::Create("C" + std::to_string(i), row);
    children[i]->AddComponent<widgets::RectTransform>()->SetSizeDelta({100.0f * (i + 1), 50});
  }
  Layout().Rebuild();
  EXPECT_EQ(WorldMin(*children[0]), Vector2(20, 75));
  EXPECT_EQ(WorldMin(*children[1]), Vector2(130, 75));
  EXPECT_EQ(WorldMin(*children[2]), Vector2(340, 75));
  // The hidden child gives up its width and its gap too: C2 moves to 130, where C1 stood, and not
  // to 140.
  children[1]->SetActive(false);
  Layout().Rebuild();
  EXPECT_EQ(WorldMin(*children[2]), Vector2(130, 75));
}

// The component names in the JSON are looked up in the registry, so registration comes before
// Instantiate. Content hangs from the canvas's top edge by its pivot, so fitting its height to 600
// extends it downwards and the top stays at 1920.
TEST_F(LayoutGroups, AVerticalListFromALayoutGrowsItsContentToFit) {
  platform::widgets::RegisterUiComponents(engine->GetRegistry());
  auto tree = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
    "name": "Root", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [{"name": "Content",
      "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                      "sizeDelta": [0, 0]},
                     {"type": "VerticalLayoutGroup", "spacing": 20, "padding": [0, 0, 40, 40],
                      "childControlWidth": true, "childAlignment": "UpperCenter"},
                     {"type": "ContentSizeFitter", "fitHeight": true}],
      "children": [
        {"name": "R1", "components": [{"type": "RectTransform", "sizeDelta": [10, 200]}]},
        {"name": "R2", "components": [{"type": "RectTransform", "sizeDelta": [10, 300]}]}]}]})"));
  Node* root = engine->GetPrefabs().Instantiate(tree, nullptr, "test");
  ASSERT_NE(root, nullptr);
  Step();
  auto* content = root->Find("Content")->GetComponent<widgets::RectTransform>();
  EXPECT_EQ(content->Size(), Vector2(1080, 40 + 200 + 20 + 300 + 40));
  // Measured down from the top: the padding of 40 and R1's 200 leave its lower edge at 1680; the
  // gap of 20 and R2's 300 bring the next to 1360.
  EXPECT_EQ(WorldMin(*root->Find("Content/R1")), Vector2(0, 1920 - 40 - 200));
  EXPECT_EQ(WorldMin(*root->Find("Content/R2")), Vector2(0, 1920 - 40 - 200 - 20 - 300));
  // R2 asks for a width of 10; childControlWidth stretches it to the content's 1080.
  EXPECT_EQ(root->Find("Content/R2")->GetComponent<widgets::RectTransform>()->Size().x, 1080);
}

// A bad field costs only itself: the node and its grid are still created. The last argument of
// Instantiate is the layout name that the warning quotes, next to the node and the field, so that
// a designer can find the entry.
TEST_F(LayoutGroups, ALayoutFieldOfTheWrongKindIsLoggedAndKeepsItsDefault) {
  platform::widgets::RegisterUiComponents(engine->GetRegistry());
  auto tree = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
    "name": "Board", "components": [{"type": "GridLayoutGroup", "cellSize": "big", "constraint": "Diagonal"}]})"));
  Node* board = engine->GetPrefabs().Instantiate(tree, nullptr, "Prefabs/UI/Test");
  ASSERT_NE(board, nullptr);
  auto* grid = board->GetComponent<Grid>();
  EXPECT_EQ(grid->cellSize, Vector2(100, 100));
  EXPECT_EQ(grid->constraint, Grid::Constraint::Flexible);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "layout Prefabs/UI/Test: node Board: field 'cellSize'"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "field 'constraint' has an unknown value \"Diagonal\""));
}

}  // namespace
