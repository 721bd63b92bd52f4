#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, filled like a player's: a few hundred keys.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "muzzle-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw fs::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
    dir_ = pattern;
    prefs_.emplace(dir_ / "prefs.sqlite");
    for (int i = 1; i <= 300; ++i) prefs_->SetInt("BuyElementTimes_" + std::to_string(i), i);
  }
  ~BenchStore() {
    prefs_.reset();
    fs::remove_all(dir_);
  }
  platform::Prefs& Prefs() { return *prefs_; }

 private:
  fs::path dir_;
  std::optional<platform::Prefs> prefs_;
};

// Every set is on disk (WAL, synchronous=NORMAL) when it returns.
void SetInt(benchmark::State& state) {
  BenchStore store;
  int value = 0;
  for (auto _ : state) store.Prefs().SetInt("ElementGrid_7", ++value);
}
BENCHMARK(SetInt)->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void GetInt(benchmark::State& state) {
  BenchStore store;
  constexpr std::string_view Key = "BuyElementTimes_150";
  for (auto _ : state) benchmark::DoNotOptimize(store.Prefs().GetInt(Key, -1));
}
BENCHMARK(GetInt)->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kNanosecond);

}  // namespace
