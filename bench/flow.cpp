// The game flow's per-second work and the settlement of gold earned while away, on a
// player's store (SQLite on disk, written through).
#include <benchmark/benchmark.h>

#include "app/game_installer.h"
#include "core/game_session.h"
#include "core/player_data.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "platform/engine.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using core::ItemType;
using economy::GameManager;

// An installed game on the board with four guns and the guide done, not started: the
// state is set by hand.
struct BenchGame {
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  BenchGame() {
    core::GameSession::Reset();
    engine = testing_support::MakeTestEngine(dir.Path());
    app::InstallGame(*engine);
    core::PlayerData::SetInt("NewUserGuide_3", 1);
    GameManager& game = GameManager::Instance();
    game.Guide().InitGuide();
    for (int cell = 1; cell <= 4; ++cell) game.LvlDM().SetElementLevelGrid(cell, 3);
    game.gState = core::GameState::Merge;
  }
  ~BenchGame() {
    engine.reset();
    app::ResetGame();
  }
};

// Energy below the cap: the counter moves and is stored every tick.
void BM_RunUpdateSecCounting(benchmark::State& state) {
  BenchGame b;
  GameManager& game = GameManager::Instance();
  game.Cost(ItemType::Energy, 0, false);
  for (auto _ : state) {
    game.RunUpdateSec();
    if (game.GetItemNum(ItemType::Energy, 0) >= core::DataConfig::MaxEnergyNum) game.Cost(ItemType::Energy, 0, false);
  }
}
BENCHMARK(BM_RunUpdateSecCounting)->Unit(benchmark::kMicrosecond);

// Energy full, no boost running: nothing is stored.
void BM_RunUpdateSecIdle(benchmark::State& state) {
  BenchGame b;
  GameManager& game = GameManager::Instance();
  for (auto _ : state) game.RunUpdateSec();
}
BENCHMARK(BM_RunUpdateSecIdle)->Unit(benchmark::kMicrosecond);

// An hour away: offered through the offline popup.
void BM_CheckLeaveGoldOffered(benchmark::State& state) {
  BenchGame b;
  GameManager& game = GameManager::Instance();
  for (auto _ : state) {
    game.leaveSec = 3600;
    game.CheckLeaveGold();
  }
}
BENCHMARK(BM_CheckLeaveGoldOffered)->Unit(benchmark::kMicrosecond);

// An hour away inside a longer boost: offered, and the boost's remaining time is stored.
void BM_CheckLeaveGoldOfferedBoosted(benchmark::State& state) {
  BenchGame b;
  GameManager& game = GameManager::Instance();
  game.LvlDM().ChangeDoubleIncomeTime(2'000'000'000);
  for (auto _ : state) {
    game.leaveSec = 3600;
    game.CheckLeaveGold();
  }
}
BENCHMARK(BM_CheckLeaveGoldOfferedBoosted)->Unit(benchmark::kMicrosecond);

// Half a minute away: paid at once (the gold is stored).
void BM_CheckLeaveGoldPaid(benchmark::State& state) {
  BenchGame b;
  GameManager& game = GameManager::Instance();
  for (auto _ : state) {
    game.leaveSec = 30;
    game.CheckLeaveGold();
  }
}
BENCHMARK(BM_CheckLeaveGoldPaid)->Unit(benchmark::kMicrosecond);

}  // namespace
