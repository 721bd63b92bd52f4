// Targets: all fifteen tables from memory <= 2 ms, a look-up <= 50 ns, GoldToString <= 300 ns.
#include <map>

#include <benchmark/benchmark.h>

#include "config/models.h"
#include "config/table_catalog.h"
#include "core/custom_tools.h"
#include "platform/resources.h"

namespace {

config::TableLoader MemoryLoader() {
  // Filled once, on the first call, and shared by later loaders, so disk reads stay out of the
  // timed loops.
  static const auto files = [] {
    platform::Resources resources;
    std::map<std::string, std::vector<std::uint8_t>> out;
    for (const auto& table : config::AllTables()) {
      std::string path = std::string(config::TablePathPrefix) + std::string(table.name);
      // A table that cannot be read throws here, before anything is timed.
      out[path] = resources.LoadBytes(path).value();
    }
    return out;
  }();
  // Each load returns a fresh copy of the bytes, so that copy counts in the load time; an unknown
  // path throws.
  return [](const std::string& path) -> std::optional<std::vector<std::uint8_t>> { return files.at(path); };
}

// Expects a variable named loader at the point of use; the temporary model dies within the
// statement, so its destruction is timed too.
#define MUZZLE_LOAD(Table) benchmark::DoNotOptimize(config::Table##Model(loader).GetAllElements().size());

void BM_LoadAllFifteenTables(benchmark::State& state) {
  auto loader = MemoryLoader();
  for (auto _ : state) {
    MUZZLE_TABLES(MUZZLE_LOAD)
  }
}
BENCHMARK(BM_LoadAllFifteenTables)->Unit(benchmark::kMicrosecond);

void BM_GetElementById(benchmark::State& state) {
  config::Level_ItemModel levels(MemoryLoader());
  int id = 0;
  for (auto _ : state) {
    // Ids cycle through 1 to 100: 99 gives 100, then 100 gives 1 again.
    benchmark::DoNotOptimize(levels.GetElementById(id % 100 + 1));
    ++id;
  }
}
BENCHMARK(BM_GetElementById);

void BM_GoldToString(benchmark::State& state) {
  const double amounts[] = {0, 999, 1234, 12345, 123456, 2.5e6, 9999, 1e15, 7.77e40, 3.2e120};
  std::size_t i = 0;
  for (auto _ : state) {
    // Takes the amounts in turn, so the reported time is a mean over small and huge values.
    benchmark::DoNotOptimize(core::CustomTools::GoldToString(amounts[i % std::size(amounts)]));
    ++i;
  }
}
BENCHMARK(BM_GoldToString);

}  // namespace
