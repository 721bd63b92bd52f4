// The merge board on screen: an idle frame of a full board (12 cells ticking their income,
// the drop timer and the gun-box loop waiting, texts refreshed only when they change), and
// one drag-merge from press to release. Allocations are counted by a replaced global
// operator new, on the thread that runs the frames only (the preferences fold on a worker
// of their own); a frame in which no cell paid is an idle frame and should allocate nothing.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_host.h"
#include "core/data_manager.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "platform/node.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "screens/main_ui.h"
#include "support/allocation_count.h"
#include "support/returning_player.h"
#include "ui/ui_manager.h"

namespace {

constexpr double Frame = testing_support::ReturningPlayer::Frame;

// A returning player whose best merge so far is `maxMergeLevel`, auto-merge off.
struct Board : testing_support::ReturningPlayer {
  using ReturningPlayer::ReturningPlayer;
  platform::Vector2 Centre(const char* name) {
    host->GetEngine().Service<platform::widgets::UiLayout>().Rebuild();
    platform::Node* node = screens::MainUI::Instance()->GetNode().FindInDescendants(name);
    return node->GetComponent<platform::widgets::RectTransform>()->ScreenCenter();
  }
};

// Twelve different guns: no pair for auto-merge, no free cell for a drop.
void BM_IdleFrameFullBoard(benchmark::State& state) {
  Board board({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13);
  economy::GameManager& game = economy::GameManager::Instance();
  long long idleFrames = 0, idleAllocs = 0, payFrames = 0, payAllocs = 0;
  for (auto _ : state) {
    const double gold = game.GetItemNum(core::ItemType::gold, 0);
    const long long before = bench_support::ThreadAllocations();
    board.host->GetEngine().Frame(Frame);
    const long long made = bench_support::ThreadAllocations() - before;
    if (game.GetItemNum(core::ItemType::gold, 0) == gold) {
      ++idleFrames;
      idleAllocs += made;
    } else {
      ++payFrames;
      payAllocs += made;
    }
  }
  state.counters["idle_frames"] = static_cast<double>(idleFrames);
  state.counters["allocs_per_idle_frame"] = idleFrames ? static_cast<double>(idleAllocs) / idleFrames : 0;
  state.counters["paying_frames"] = static_cast<double>(payFrames);
  state.counters["allocs_per_paying_frame"] = payFrames ? static_cast<double>(payAllocs) / payFrames : 0;
}
BENCHMARK(BM_IdleFrameFullBoard)->Unit(benchmark::kMicrosecond);

// The same board after a 600-frame warm-up: every cache and list has its size, so no frame
// should allocate, whether a cell paid in it or not.
void BM_IdleFrameFullBoardWarm(benchmark::State& state) {
  Board board({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13);
  board.Step(600);
  long long frames = 0, made = 0;
  for (auto _ : state) {
    const long long before = bench_support::ThreadAllocations();
    board.host->GetEngine().Frame(Frame);
    made += bench_support::ThreadAllocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_IdleFrameFullBoardWarm)->Unit(benchmark::kMicrosecond);

// An hour of play left alone on the board, headless: 216,000 frames of 1/60 s.
void BM_HeadlessHourOnTheBoard(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto board = std::make_unique<Board>(std::initializer_list<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13);
    state.ResumeTiming();
    board->Step(216'000);
    state.PauseTiming();
    board.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeadlessHourOnTheBoard)->Unit(benchmark::kSecond)->Iterations(1);

// Press on cell 1, ten moves to cell 2, release: two level-1 guns become one level 2,
// every iteration, on a board left as the drag found it.
// - The best merge is 6: below 7 no merge draws for the merge-upgrade offer, whose popup
//   would cover the board for every later press; above 2 this merge opens no new-gun popup.
// - No free gun falls: it would land in the cell the merge has just emptied.
void BM_DragMerge(benchmark::State& state) {
  Board board({1, 1}, 6);
  auto& grid = core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
  screens::MainUI& main = *screens::MainUI::Instance();
  main.StopTimerDropGun();
  const platform::Vector2 from = board.Centre("Item1 (1)");
  const platform::Vector2 to = board.Centre("Item1 (2)");
  auto& pointer = board.host->GetEngine().Service<platform::widgets::EventSystem>();
  for (auto _ : state) {
    pointer.PointerDown(from);
    board.Step(1);
    for (int i = 1; i <= 10; ++i) {
      pointer.PointerMove(from + (to - from) * (i / 10.0f));
      board.Step(1);
    }
    pointer.PointerUp(to);
    board.Step(1);
    state.PauseTiming();
    if (const std::vector<std::string> open = ui::UIManager::Instance().OpenScreenNames();
        open != std::vector<std::string>{"MainUI"}) {
      state.SkipWithError(
          ("a screen opened over the board: " + (open.empty() ? std::string("none open") : open.back())).c_str());
      break;
    }
    if (grid.GetElementLevelGrid(1) != 0 || grid.GetElementLevelGrid(2) != 2) {
      state.SkipWithError(("the drag did not merge: iteration " + std::to_string(state.iterations()) + ", cells " +
                           std::to_string(grid.GetElementLevelGrid(1)) + " " +
                           std::to_string(grid.GetElementLevelGrid(2)))
                              .c_str());
      break;
    }
    grid.SetElementLevelGrid(2, 1);
    grid.SetElementLevelGrid(1, 1);
    main.RefreshElement(1, 1, false, false);
    main.RefreshElement(2, 1, false, false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DragMerge)->Unit(benchmark::kMicrosecond);

}  // namespace
