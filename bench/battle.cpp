// One battle frame of logic, headless: the player running with the road streaming under it
// and about thirty enemies walking at it between the player and the point `far`, spawned and
// retired as the run goes on; then the same frame with the automatic rifle firing on every
// frame it may and a grenade thrown every second, whose explosion kills the whole road.
// Allocations are counted on the thread that runs the frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/game_installer.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/player_ctrl.h"
#include "config/beans.h"
#include "config/table_writer.h"
#include "core/game_session.h"
#include "core/player_data.h"
#include "economy/game_manager.h"
#include "economy/game_tables.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/allocation_count.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// A level as long as any run of the benchmark, an enemy every 0.6 units, all walking, each
// with `hp` health.
config::TableLoader EndlessLevel(int hp) {
  using config::FieldValue;
  auto row = [hp](int id) {
    return config::TableWriter::EncodeRow(
        config::Level_Item::Fields,
        std::vector<FieldValue>{id, std::string("Level"), 1, 1, std::string("1000"), 2, hp, 0.6f, 1, 1000000,
                                std::string("0,1,0"), 0, 100, 30.0f, std::string("0,5"), std::string("0")});
  };
  const std::vector<std::vector<std::uint8_t>> rows{row(1), row(2)};
  auto file = config::TableWriter::EncodeTable(rows);
  return [file](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
    if (path == std::string(config::TablePathPrefix) + "Level_Item") return file;
    return platform::Engine::Current().GetResources().LoadBytes(path);
  };
}

constexpr int AutomaticRifle = 2;
constexpr int Frail = 10;
// Shots never kill these: the road stays full while the rifle fires.
constexpr int Tough = 100000000;

struct BenchBattle {
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  explicit BenchBattle(int enemyHp = Frail) {
    core::GameSession::Reset();
    engine = testing_support::MakeTestEngine(dir.Path());
    economy::GameTables::ReadFrom(EndlessLevel(enemyHp));
    for (const char* key : {"NewUserGuide_0", "isNewUserShoot", "isNewUserMove"}) core::PlayerData::SetInt(key, 1);
    // The first automatic rifle of the gun table.
    core::PlayerData::SetInt("CurUseGunLevel", AutomaticRifle);
    app::InstallGame(*engine);
    app::StartGame(*engine);
    engine->Frame(1.0 / 60.0);
    economy::GameManager::Instance().StartBattle(true);
    for (int i = 0; i < 300 && economy::GameManager::Instance().gState != core::GameState::Battle; ++i)
      engine->Frame(1.0 / 60.0);
    battle::PlayerCtrl::Instance()->StartRun();
    // Enemies reach the player and attack; the runner must outlive the measurement.
    battle::PlayerCtrl::Instance()->hp = 1e9f;
    // Run until the road ahead is full of enemies.
    for (int i = 0; i < 600; ++i) engine->Frame(1.0 / 60.0);
  }
  ~BenchBattle() {
    engine.reset();
    app::ResetGame();
  }
};

void BM_BattleFrameWith30Enemies(benchmark::State& state) {
  BenchBattle b;
  battle::EnemyManager& enemies = *battle::EnemyManager::Instance();
  double live = 0;
  std::int64_t frames = 0;
  const long long allocsBefore = bench_support::ThreadAllocations();
  for (auto _ : state) {
    b.engine->Frame(1.0 / 60.0);
    live += static_cast<double>(enemies.enemys.size());
    ++frames;
  }
  state.counters["enemies"] = live / static_cast<double>(frames);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::ThreadAllocations() - allocsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrameWith30Enemies)->Unit(benchmark::kMicrosecond);

std::size_t LiveEnemies() {
  std::size_t alive = 0;
  for (const auto& e : battle::EnemyManager::Instance()->enemys)
    if (e.Get() && !e->IsDied()) ++alive;
  return alive;
}

// The automatic rifle (the first of the gun table) asked for a shot on every frame, as the
// held button does, with bullets for ever, into a road of about thirty enemies.
void BM_BattleFrameFiringAutomatic(benchmark::State& state) {
  BenchBattle b(Tough);
  battle::PlayerCtrl& player = *battle::PlayerCtrl::Instance();
  player.isInfiniteBullet = true;
  double live = 0;
  std::int64_t frames = 0;
  const long long allocsBefore = bench_support::ThreadAllocations();
  for (auto _ : state) {
    player.TouchStart();
    b.engine->Frame(1.0 / 60.0);
    live += static_cast<double>(LiveEnemies());
    ++frames;
  }
  state.counters["liveEnemies"] = live / static_cast<double>(frames);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::ThreadAllocations() - allocsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrameFiringAutomatic)->Unit(benchmark::kMicrosecond);

// The frame in which a grenade explodes among about thirty live enemies while the rifle
// fires: the frames before (the road filling again, the flight) are not timed.
void BM_BattleFrameGrenadeExplodes(benchmark::State& state) {
  BenchBattle b(Tough);
  battle::PlayerCtrl& player = *battle::PlayerCtrl::Instance();
  player.isInfiniteBullet = true;
  constexpr std::size_t Crowd = 30;
  double killed = 0;
  std::int64_t explosions = 0;
  long long explosionAllocs = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1200 && LiveEnemies() < Crowd; ++i) {
      player.TouchStart();
      b.engine->Frame(1.0 / 60.0);
    }
    player.shouLeiNum = 1;
    player.UseSkill_FunScreen();
    int frames = 0;
    for (const int kills = player.KillNum(); frames < 120; ++frames) {
      player.TouchStart();
      const std::size_t before = LiveEnemies();
      const long long allocsBefore = bench_support::ThreadAllocations();
      const auto start = std::chrono::steady_clock::now();
      b.engine->Frame(1.0 / 60.0);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (player.KillNum() > kills) {
        state.SetIterationTime(seconds);
        explosionAllocs += bench_support::ThreadAllocations() - allocsBefore;
        killed += static_cast<double>(before);
        ++explosions;
        break;
      }
    }
  }
  state.counters["killedPerExplosion"] = explosions ? killed / static_cast<double>(explosions) : 0;
  state.counters["allocs_per_explosion_frame"] =
      explosions ? static_cast<double>(explosionAllocs) / static_cast<double>(explosions) : 0;
}
// Each explosion needs the road to fill again (some 240 untimed frames): a fixed count.
BENCHMARK(BM_BattleFrameGrenadeExplodes)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
