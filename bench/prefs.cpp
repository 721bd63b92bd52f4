#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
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
  // True when the journal holds no record: its first record's size is zero.
  bool JournalIsEmpty() const {
    std::ifstream in(dir_ / "prefs.sqlite.journal", std::ios::binary);
    char size[4] = {1, 1, 1, 1};
    in.read(size, sizeof size);
    return size[0] == 0 && size[1] == 0 && size[2] == 0 && size[3] == 0;
  }

 private:
  fs::path dir_;
  std::optional<platform::Prefs> prefs_;
};

// Every set is in the page cache (one record stored into the journal's mapping) when it
// returns; the time includes the occasional fold of the journal into the database.
void SetInt(benchmark::State& state) {
  BenchStore store;
  int value = 0;
  for (auto _ : state) store.Prefs().SetInt("ElementGrid_7", ++value);
}
BENCHMARK(SetInt)->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Sets cycling over `keys` keys, each timed alone. Time: the mean set, folds included.
// fold_us: the mean cost of a set that folded the journal (it writes every key changed since
// the last fold in one transaction), folds: how many there were. Every set leaves a record in
// the journal except one that folds it, which leaves it empty; the journal is looked at only
// after a slow set, as looking after each one slows the next write.
void SetIntFolds(benchmark::State& state) {
  BenchStore store;
  const int keys = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i) names.push_back("ElementGrid_" + std::to_string(i));
  double foldSeconds = 0;
  int folds = 0;
  int value = 0;
  for (auto _ : state) {
    const std::string& key = names[static_cast<std::size_t>(value % keys)];
    auto start = std::chrono::steady_clock::now();
    store.Prefs().SetInt(key, ++value);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (seconds > 20e-6 && store.JournalIsEmpty()) {
      foldSeconds += seconds;
      ++folds;
    }
  }
  state.counters["folds"] = folds;
  state.counters["fold_us"] = folds ? foldSeconds / folds * 1e6 : 0;
}
BENCHMARK(SetIntFolds)->Arg(1)->Arg(300)->Arg(3000)->Iterations(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void GetInt(benchmark::State& state) {
  BenchStore store;
  constexpr std::string_view Key = "BuyElementTimes_150";
  for (auto _ : state) benchmark::DoNotOptimize(store.Prefs().GetInt(Key, -1));
}
BENCHMARK(GetInt)->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kNanosecond);

}  // namespace
