// Speed of the core paths hit every frame: event delivery, stored doubles, pool reuse.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/core_components.h"
#include "core/event_manager.h"
#include "core/game_session.h"
#include "core/player_data.h"
#include "core/pool_manager.h"
#include "platform/engine.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

struct Listener {
  void OnEvent(const core::EventData& data) { sum += data.As<int>(); }
  long long sum = 0;
};

void EventCallTenHandlersBoxedInt(benchmark::State& state) {
  core::GameSession::Reset();
  Listener listeners[10];
  for (auto& l : listeners) core::EventManager::Add("OnBench", core::EVENT(&l, &Listener::OnEvent));
  int value = 0;
  for (auto _ : state) core::EventManager::Call("OnBench", ++value);
  benchmark::DoNotOptimize(listeners[9].sum);
  core::GameSession::Reset();
}
BENCHMARK(EventCallTenHandlersBoxedInt);

// An engine on a temporary data folder, with one pooled prefab "Effect/Blood".
struct BenchEngine {
  BenchEngine() {
    auto file = resources.Path() / "Effect/Blood.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"name": "Blood", "components": [{"type": "PoolItemInfo"}]})";
    engine = testing_support::MakeTestEngine(data.Path(), {resources.Path()});
    core::RegisterCoreComponents(engine->GetRegistry());
    core::GameSession::Reset();
  }
  ~BenchEngine() {
    engine.reset();
    core::GameSession::Reset();
  }
  testing_support::TempDir data;
  testing_support::TempDir resources;
  std::unique_ptr<platform::Engine> engine;
};

void PlayerDataGetDouble(benchmark::State& state) {
  BenchEngine bench;
  core::PlayerData::SetDouble("Item_gold", 1234567890123456789.0);
  for (auto _ : state) benchmark::DoNotOptimize(core::PlayerData::GetDouble("Item_gold", 1000));
}
BENCHMARK(PlayerDataGetDouble);

// Every set is on disk when it returns, so this measures the store's durable write too.
void PlayerDataSetDouble(benchmark::State& state) {
  BenchEngine bench;
  double gold = 1000;
  for (auto _ : state) core::PlayerData::SetDouble("Item_gold", gold += 17.5);
}
BENCHMARK(PlayerDataSetDouble);

void PoolGetAndReturn(benchmark::State& state) {
  BenchEngine bench;
  auto& pool = core::PoolManager::Instance();
  pool.AddPool(pool.GetPool("Effect/", "Blood", {}));  // one idle copy to reuse
  for (auto _ : state) pool.AddPool(pool.GetPool("Effect/", "Blood", {1, 0, 2}));
}
BENCHMARK(PoolGetAndReturn);

}  // namespace
