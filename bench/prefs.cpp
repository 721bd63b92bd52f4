#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

// Folders of stores whose sets are timed one by one, removed when the program ends: the kernel
// finishes deleting a store's files (its deferred frees) on the deleting thread's core over
// the next tens of milliseconds, which the next store's sets would meet as pauses of 20-40 us.
class FoldersRemovedAtExit {
 public:
  ~FoldersRemovedAtExit() {
    for (const fs::path& dir : dirs_) fs::remove_all(dir);
  }
  void Add(fs::path dir) { dirs_.push_back(std::move(dir)); }

 private:
  std::vector<fs::path> dirs_;
};
FoldersRemovedAtExit foldersRemovedAtExit;

// A store in its own temporary folder, filled like a player's: a few hundred keys.
// Settled, for benchmarks that time each set: the store is opened as a game opens it, well
// before the sets come. Opening it creates and fills a 4 MB journal and syncs the database,
// and the kernel finishes that work on this core over the next tens of milliseconds; the wait
// is shorter than the fold thread stays awake after opening, so the first hand-over still
// finds it awake, as it does in a flood.
enum class Timing { Mean, EachSet };
class BenchStore {
 public:
  explicit BenchStore(Timing timing = Timing::Mean) : timing_(timing) {
    std::string pattern = (fs::temp_directory_path() / "muzzle-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw fs::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
    dir_ = pattern;
    prefs_.emplace(dir_ / "prefs.sqlite");
    for (int i = 1; i <= 300; ++i) prefs_->SetInt("BuyElementTimes_" + std::to_string(i), i);
    if (timing_ == Timing::EachSet) std::this_thread::sleep_for(platform::Prefs::FoldThreadAwake * 4 / 5);
  }
  ~BenchStore() {
    prefs_.reset();
    if (timing_ == Timing::EachSet)
      foldersRemovedAtExit.Add(dir_);
    else
      fs::remove_all(dir_);
  }
  platform::Prefs& Prefs() { return *prefs_; }

 private:
  Timing timing_;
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

// The keys a benchmark cycles over: as many as it asks, named as the board's cells are.
std::vector<std::string> KeyNames(int keys) {
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i) names.push_back("ElementGrid_" + std::to_string(i));
  return names;
}

// The slowest set and how many sets took longer than the frame allows a save.
struct SlowSets {
  double slowest = 0;
  int over = 0;
  void Add(double seconds) {
    slowest = std::max(slowest, seconds);
    over += seconds > 50e-6;
  }
  void Report(benchmark::State& state) const {
    state.counters["max_us"] = slowest * 1e6;
    state.counters["over_50us"] = over;
  }
};

// The longest this thread went without running in `span` of doing nothing but read the
// clock: the pauses the machine itself takes (interrupts, a virtual machine's host), which any
// timed set may meet too.
double WorstClockGap(std::chrono::steady_clock::duration span) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  Clock::duration worst{};
  while (last - start < span) {
    const Clock::time_point now = Clock::now();
    worst = std::max(worst, now - last);
    last = now;
  }
  return std::chrono::duration<double>(worst).count();
}

// Sets cycling over `keys` keys back to back, each timed alone. Time: the mean set. The
// journal's segments are folded into the database off the frame while the sets run on into
// the next ones; a set waits only when the sets fill the whole ring while folds are still
// running, which only a loop of nothing but sets could do. max_us: the slowest set,
// over_50us: how many took longer; idle_max_us: beside them, the machine's own worst pause
// over as long as the flood took, on the same thread just after it.
void SetIntFolds(benchmark::State& state) {
  BenchStore store(Timing::EachSet);
  const int keys = static_cast<int>(state.range(0));
  const std::vector<std::string> names = KeyNames(keys);
  SlowSets slow;
  int value = 0;
  const auto floodStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const std::string& key = names[static_cast<std::size_t>(value % keys)];
    auto start = std::chrono::steady_clock::now();
    store.Prefs().SetInt(key, ++value);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    slow.Add(seconds);
  }
  const auto floodLength = std::chrono::steady_clock::now() - floodStart;
  slow.Report(state);
  state.counters["idle_max_us"] = WorstClockGap(floodLength) * 1e6;
}
// The slowest of 100,000 sets is a tail figure: five floods, each shown, read by their median,
// so that a flood that meets the machine's worst moment shows but does not decide alone.
BENCHMARK(SetIntFolds)
    ->Arg(1)
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(100000)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// As SetIntFolds, but ten times as many sets: about eight times the journal's whole room, so
// the folds must keep up with the flood rather than the room hold it.
BENCHMARK(SetIntFolds)
    ->Name("SetIntFoldsSustained")
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// As SetIntFolds, but the sets come 20 us apart (still ten times a busy game's rate), so each
// fold of `keys` changed keys runs beside the sets that follow it. Every set is timed; the
// iterations span about three folds.
void SetIntBesideFolds(benchmark::State& state) {
  BenchStore store(Timing::EachSet);
  const int keys = static_cast<int>(state.range(0));
  const std::vector<std::string> names = KeyNames(keys);
  SlowSets slow;
  int value = 0;
  for (auto _ : state) {
    const std::string& key = names[static_cast<std::size_t>(value % keys)];
    auto start = std::chrono::steady_clock::now();
    store.Prefs().SetInt(key, ++value);
    auto end = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    slow.Add(seconds);
    while (std::chrono::steady_clock::now() - end < std::chrono::microseconds(20)) {
    }
  }
  slow.Report(state);
}
BENCHMARK(SetIntBesideFolds)->Arg(300)->Arg(3000)->Iterations(15000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// This thread's context switches so far: voluntary ones (it blocked: a lock, a fold, a page
// being written back) and involuntary ones (the system ran something else); and its page
// faults (a journal page touched for the first time since it was written back).
struct Switches {
  long blocked = 0, preempted = 0, faults = 0;
  static Switches Now() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw, usage.ru_minflt + usage.ru_majflt};
  }
};

// Sets `pace` apart over `keys` keys, each timed alone, with each slow set's cause told
// apart: a set over 50 us blocked (our code made it wait: must stay 0), was preempted (a busy
// machine took the core), faulted on a page, or none of these (on a virtual machine, time the
// host took). blocked counts every set that blocked at all, fold_wakes the sets that handed a
// segment to a sleeping fold thread (each made a system call to wake it).
void CausesOfSlowSets(benchmark::State& state, std::chrono::microseconds pace) {
  BenchStore store(Timing::EachSet);
  const int keys = static_cast<int>(state.range(0));
  const std::vector<std::string> names = KeyNames(keys);
  SlowSets slow;
  int blocked = 0, blockedOver = 0, preemptedOver = 0, faultedOver = 0, unexplainedOver = 0;
  int value = 0;
  for (auto _ : state) {
    const std::string& key = names[static_cast<std::size_t>(value % keys)];
    const Switches before = Switches::Now();
    auto start = std::chrono::steady_clock::now();
    store.Prefs().SetInt(key, ++value);
    auto end = std::chrono::steady_clock::now();
    const Switches after = Switches::Now();
    double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    slow.Add(seconds);
    const bool didBlock = after.blocked > before.blocked;
    blocked += didBlock;
    if (seconds > 50e-6) {
      if (didBlock)
        ++blockedOver;
      else if (after.preempted > before.preempted)
        ++preemptedOver;
      else if (after.faults > before.faults)
        ++faultedOver;
      else
        ++unexplainedOver;
    }
    while (std::chrono::steady_clock::now() - end < pace) {
    }
  }
  slow.Report(state);
  state.counters["blocked"] = blocked;
  state.counters["blocked_over_50us"] = blockedOver;
  state.counters["preempted_over_50us"] = preemptedOver;
  state.counters["faulted_over_50us"] = faultedOver;
  state.counters["unexplained_over_50us"] = unexplainedOver;
  state.counters["fold_wakes"] = static_cast<double>(store.Prefs().Folds().wakes);
}

// As SetIntBesideFolds over about fifteen folds, each slow set's cause told apart.
void SetIntPacedCausesOfSlowSets(benchmark::State& state) { CausesOfSlowSets(state, std::chrono::microseconds(20)); }
BENCHMARK(SetIntPacedCausesOfSlowSets)
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(60000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// As SetIntFolds, the sets back to back, each slow set's cause told apart (reading the
// counters around each set spaces the sets about ten times as far apart).
void SetIntFloodCausesOfSlowSets(benchmark::State& state) { CausesOfSlowSets(state, std::chrono::microseconds(0)); }
BENCHMARK(SetIntFloodCausesOfSlowSets)
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The fold itself, as the store's own thread runs it: `keys` changed keys written in one
// transaction and checkpointed into the database file. Time: one fold.
void FoldChangedKeys(benchmark::State& state) {
  BenchStore store;
  const int keys = static_cast<int>(state.range(0));
  const std::vector<std::string> names = KeyNames(keys);
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const std::string& key : names) store.Prefs().SetInt(key, ++value);
    state.ResumeTiming();
    store.Prefs().Flush();
  }
}
BENCHMARK(FoldChangedKeys)
    ->Arg(300)
    ->Arg(3000)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void GetInt(benchmark::State& state) {
  BenchStore store;
  constexpr std::string_view Key = "BuyElementTimes_150";
  for (auto _ : state) benchmark::DoNotOptimize(store.Prefs().GetInt(Key, -1));
}
BENCHMARK(GetInt)->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kNanosecond);

}  // namespace
