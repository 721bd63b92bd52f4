#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "core/data_manager.h"
#include "core/game_session.h"
#include "economy/merge_level_data_module.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using economy::MergeLevelDataModule;

// A game on a fresh data folder with the shipped tables, its board module initialised.
// Without a disk store the data folder cannot exist (its parent is a file), so the store
// keeps its values in memory: the figure without the cost of committing each write.
class BenchGame {
 public:
  explicit BenchGame(bool diskStore) {
    core::GameSession::Reset();
    std::filesystem::path dataDir = dir_.Path();
    if (!diskStore) {
      std::ofstream(dir_.Path() / "file") << "not a folder";
      dataDir = dir_.Path() / "file" / "data";
    }
    engine_ = testing_support::MakeTestEngine(dataDir);
    grid_ = &core::DataManager::Instance().GetDataModule<MergeLevelDataModule>();
  }
  ~BenchGame() {
    core::GameSession::Reset();
    engine_.reset();
  }
  MergeLevelDataModule& Grid() { return *grid_; }

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<platform::Engine> engine_;
  MergeLevelDataModule* grid_ = nullptr;
};

// Buy two level-1 guns, then merge them as the board does: the source cell emptied, the
// target set to the next level. The next round's second purchase overwrites the target.
void CloneAndMergeRoundTrip(benchmark::State& state) {
  BenchGame game(state.range(0) != 0);
  for (auto _ : state) {
    game.Grid().CloneElement(1, 1);
    game.Grid().CloneElement(2, 1);
    game.Grid().SetElementLevelGrid(1, 0);
    game.Grid().SetElementLevelGrid(2, 2);
  }
  benchmark::DoNotOptimize(game.Grid().secGold());
}
BENCHMARK(CloneAndMergeRoundTrip)
    ->ArgName("diskStore")
    ->Arg(1)
    ->Arg(0)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One cell of a full board changes: stored, and secGold summed again over all 12 guns.
void SecGoldOfAFullBoard(benchmark::State& state) {
  BenchGame game(state.range(0) != 0);
  for (int i = 1; i <= MergeLevelDataModule::gridNum; ++i) game.Grid().SetElementLevelGrid(i, i);
  int round = 0;
  for (auto _ : state) {
    const int cell = round % MergeLevelDataModule::gridNum + 1;
    game.Grid().SetElementLevelGrid(cell, cell + (round / MergeLevelDataModule::gridNum) % 2);
    ++round;
  }
  benchmark::DoNotOptimize(game.Grid().secGold());
}
BENCHMARK(SecGoldOfAFullBoard)
    ->ArgName("diskStore")
    ->Arg(1)
    ->Arg(0)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
