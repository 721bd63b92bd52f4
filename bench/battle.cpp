// One battle frame of logic, headless: the player running with the road streaming under it
// and about thirty enemies walking at it between the player and the point `far`, spawned and
// retired as the run goes on; then the same frame with the automatic rifle firing on every
// frame it may and a grenade thrown every second, whose explosion kills the whole road.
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
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// A level as long as any run of the benchmark, an enemy every 0.6 units, all walking.
config::TableLoader EndlessLevel() {
  using config::FieldValue;
  auto row = [](int id) {
    return config::TableWriter::EncodeRow(
        config::Level_Item::Fields,
        std::vector<FieldValue>{id, std::string("Level"), 1, 1, std::string("1000"), 2, 10, 0.6f, 1, 1000000,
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

struct BenchBattle {
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  BenchBattle() {
    core::GameSession::Reset();
    engine = testing_support::MakeTestEngine(dir.Path());
    economy::GameTables::ReadFrom(EndlessLevel());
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
  for (auto _ : state) {
    b.engine->Frame(1.0 / 60.0);
    live += static_cast<double>(enemies.enemys.size());
    ++frames;
  }
  state.counters["enemies"] = live / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrameWith30Enemies)->Unit(benchmark::kMicrosecond);

// The gun in use is the first automatic rifle of the table, with bullets for ever, as the
// hold-to-fire button asks for a shot on every frame.
void BM_BattleFrameFiringWithGrenades(benchmark::State& state) {
  BenchBattle b;
  battle::PlayerCtrl& player = *battle::PlayerCtrl::Instance();
  battle::EnemyManager& enemies = *battle::EnemyManager::Instance();
  player.isInfiniteBullet = true;
  constexpr int GrenadeEvery = 60;
  double live = 0, worst = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (frames % GrenadeEvery == 0) {
      player.shouLeiNum = 1;
      player.UseSkill_FunScreen();
    }
    const auto start = std::chrono::steady_clock::now();
    player.TouchStart();
    b.engine->Frame(1.0 / 60.0);
    worst =
        std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    std::size_t alive = 0;
    for (const auto& e : enemies.enemys)
      if (e.Get() && !e->IsDied()) ++alive;
    live += static_cast<double>(alive);
    ++frames;
  }
  state.counters["liveEnemies"] = live / static_cast<double>(frames);
  state.counters["worstFrameUs"] = worst;
  state.counters["kills"] = player.KillNum();
}
BENCHMARK(BM_BattleFrameFiringWithGrenades)->Unit(benchmark::kMicrosecond);

}  // namespace
