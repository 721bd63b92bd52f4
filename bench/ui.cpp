// The pointer raycast and the layout pass, on trees the size the game's screens reach.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using platform::Node;
using platform::Vector2;
namespace widgets = platform::widgets;

struct Bench {
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  Node* canvas = nullptr;
  Bench() {
    engine = testing_support::MakeTestEngine(dir.Path());
    canvas = Node::Create("Canvas");
    canvas->AddComponent<widgets::RectTransform>();
    canvas->AddComponent<widgets::Canvas>();
  }
};

// Built by appending: GCC 12 at -O3 warns falsely about "literal" + std::to_string.
std::string Numbered(const char* prefix, int i, const char* suffix = "") {
  std::string name(prefix);
  name.append(std::to_string(i)).append(suffix);
  return name;
}

widgets::RectTransform* Rect(Node* n, Vector2 pos, Vector2 size) {
  auto* r = n->AddComponent<widgets::RectTransform>();
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

// 500 widgets drawn over each other; the point hits only the bottom one, so the raycast
// passes every other widget first.
void BM_RaycastThrough500Widgets(benchmark::State& state) {
  Bench b;
  Node* bottom = Node::Create("Bottom", b.canvas);
  Rect(bottom, {0, 0}, {1080, 1920});
  bottom->AddComponent<widgets::Image>();
  for (int i = 1; i < 500; ++i) {
    Node* n = Node::Create(Numbered("W", i), b.canvas);
    Rect(n, {-200, static_cast<float>(i % 50) * 10}, {100, 100});
    if (i % 2)
      n->AddComponent<widgets::Image>();
    else
      n->AddComponent<widgets::Text>()->text = "label";
  }
  auto& layout = b.engine->Service<widgets::UiLayout>();
  layout.Rebuild();
  for (auto _ : state) benchmark::DoNotOptimize(layout.Raycast({1000, 100}));
}
BENCHMARK(BM_RaycastThrough500Widgets)->Unit(benchmark::kMicrosecond);

// The event system's raycast: the layout pass of the 500 widgets, then the raycast.
void BM_EventSystemRaycastWithLayout500Widgets(benchmark::State& state) {
  Bench b;
  for (int i = 0; i < 500; ++i) {
    Node* n = Node::Create(Numbered("W", i), b.canvas);
    Rect(n, {static_cast<float>(i % 10) * 50 - 250, static_cast<float>(i / 10) * 30 - 750}, {100, 100});
    n->AddComponent<widgets::Image>();
  }
  auto& events = b.engine->Service<widgets::EventSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({540, 960}));
}
BENCHMARK(BM_EventSystemRaycastWithLayout500Widgets)->Unit(benchmark::kMicrosecond);

// Screen > vertical panel > 12-cell grid > cell with background, icon and a level tag
// holding its number: the main board.
void BM_LayoutPassTwelveCellGridNested(benchmark::State& state) {
  Bench b;
  Node* screen = Node::Create("MainUI", b.canvas);
  auto* screenRect = screen->AddComponent<widgets::RectTransform>();
  screenRect->SetAnchorMin({0, 0});
  screenRect->SetAnchorMax({1, 1});
  screenRect->SetSizeDelta({0, 0});
  screen->AddComponent<widgets::VerticalLayoutGroup>()->childControlWidth = true;
  Node* board = Node::Create("Board", screen);
  Rect(board, {}, {1000, 1300});
  auto* grid = board->AddComponent<widgets::GridLayoutGroup>();
  grid->cellSize = {300, 300};
  grid->spacing = {20, 20};
  grid->constraint = widgets::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  for (int i = 1; i <= 12; ++i) {
    Node* cell = Node::Create(Numbered("Item1 (", i, ")"), board);
    Rect(cell, {}, {300, 300});
    cell->AddComponent<widgets::Image>();
    Node* icon = Node::Create("icon", cell);
    Rect(icon, {}, {200, 200});
    icon->AddComponent<widgets::Image>();
    Node* tip = Node::Create("lvlTip", cell);
    Rect(tip, {-100, 100}, {80, 50});
    tip->AddComponent<widgets::Image>();
    Node* num = Node::Create("lvlNum", tip);
    Rect(num, {}, {80, 50});
    num->AddComponent<widgets::Text>()->text = "12";
  }
  auto& layout = b.engine->Service<widgets::UiLayout>();
  for (auto _ : state) layout.Rebuild();
}
BENCHMARK(BM_LayoutPassTwelveCellGridNested)->Unit(benchmark::kMicrosecond);

// How a pass grows with the UI: `n` widgets in panels of ten (an image each, every other
// one holding a text), laid out once. Idle: nothing changed since the last pass. One moved:
// one widget moved each frame, as a tween does. Whole walk: the pass forced to lay out and
// record everything, which every pass cost before nodes announced their changes.
struct Rows : Bench {
  std::vector<Node*> widgets;
  explicit Rows(int n) {
    Node* panel = nullptr;
    for (int i = 0; i < n; ++i) {
      if (i % 10 == 0) {
        panel = Node::Create(Numbered("Panel", i / 10), canvas);
        Rect(panel, {0, static_cast<float>(i / 10 % 90) * 20 - 900}, {1000, 20});
      }
      Node* w = Node::Create(Numbered("W", i), panel);
      Rect(w, {static_cast<float>(i % 10) * 100 - 450, 0}, {90, 18});
      w->AddComponent<widgets::Image>();
      if (i % 2) {
        Node* label = Node::Create("Label", w);
        Rect(label, {}, {80, 16});
        label->AddComponent<widgets::Text>()->text = "12";
      }
      widgets.push_back(w);
    }
    engine->Service<widgets::UiLayout>().Rebuild();
  }
};

void BM_LayoutPassIdle(benchmark::State& state) {
  Rows b(static_cast<int>(state.range(0)));
  auto& layout = b.engine->Service<widgets::UiLayout>();
  for (auto _ : state) layout.Rebuild();
}
BENCHMARK(BM_LayoutPassIdle)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LayoutPassOneMoved(benchmark::State& state) {
  Rows b(static_cast<int>(state.range(0)));
  auto& layout = b.engine->Service<widgets::UiLayout>();
  Node* moving = b.widgets[b.widgets.size() / 2];
  const platform::Vector3 home = moving->LocalPosition();
  float offset = 0;
  for (auto _ : state) {
    offset = offset > 10 ? 0 : offset + 1;
    moving->SetLocalPosition({home.x + offset, home.y, home.z});
    layout.Rebuild();
  }
}
BENCHMARK(BM_LayoutPassOneMoved)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LayoutPassWholeWalk(benchmark::State& state) {
  Rows b(static_cast<int>(state.range(0)));
  auto& layout = b.engine->Service<widgets::UiLayout>();
  for (auto _ : state) {
    layout.Invalidate();
    layout.Rebuild();
  }
}
BENCHMARK(BM_LayoutPassWholeWalk)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
