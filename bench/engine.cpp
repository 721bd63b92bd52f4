// Frame-loop costs: empty updates, waiting routines, node churn.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"
#include "platform/node.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

struct Idle : platform::Component {
  void Update() override {}
};

struct Sleeper : platform::Component {
  platform::Routine Sleep() {
    while (true) co_await platform::WaitSeconds{1e9};
  }
};

struct BenchEngine {
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  BenchEngine() { engine = testing_support::MakeTestEngine(dir.Path()); }
};

void BM_FrameWith1000EmptyUpdates(benchmark::State& state) {
  BenchEngine b;
  for (int i = 0; i < 1000; ++i) platform::Node::Create("n")->AddComponent<Idle>();
  b.engine->Frame(1.0 / 60);
  for (auto _ : state) b.engine->Frame(1.0 / 60);
}
BENCHMARK(BM_FrameWith1000EmptyUpdates);

void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
  BenchEngine b;
  auto* s = platform::Node::Create("sleepers")->AddComponent<Sleeper>();
  for (int i = 0; i < 10000; ++i) s->StartRoutine(s->Sleep());
  b.engine->Frame(1.0 / 60);
  for (auto _ : state) b.engine->Frame(1.0 / 60);
}
BENCHMARK(BM_FrameWith10000WaitingRoutines);

// The same at other counts: a frame in which nobody wakes should cost the same at any count.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  BenchEngine b;
  auto* s = platform::Node::Create("sleepers")->AddComponent<Sleeper>();
  for (long i = 0; i < state.range(0); ++i) s->StartRoutine(s->Sleep());
  b.engine->Frame(1.0 / 60);
  for (auto _ : state) b.engine->Frame(1.0 / 60);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Arg(10000)->Arg(100000);

// Routines that wake every `period` frames, started so that the same number wake each frame.
struct Waker : platform::Component {
  long wakes = 0;
  platform::Routine Every(int offset, int period) {
    co_await platform::WaitSeconds{offset / 60.0};
    while (true) {
      ++wakes;
      co_await platform::WaitSeconds{period / 60.0};
    }
  }
};

void RunWakers(benchmark::State& state, int total, int wakingPerFrame) {
  BenchEngine b;
  auto* w = platform::Node::Create("wakers")->AddComponent<Waker>();
  const int period = total / wakingPerFrame;
  for (int i = 0; i < total; ++i) w->StartRoutine(w->Every(1 + i % period, period));
  for (int i = 0; i < period + 2; ++i) b.engine->Frame(1.0 / 60);
  const long before = w->wakes;
  for (auto _ : state) b.engine->Frame(1.0 / 60);
  state.counters["woken_per_frame"] = static_cast<double>(w->wakes - before) / static_cast<double>(state.iterations());
}

// 10,000 routines on time, `range(0)` of them waking each frame...
void BM_FrameWith10000RoutinesSomeWaking(benchmark::State& state) {
  RunWakers(state, 10000, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FrameWith10000RoutinesSomeWaking)->Arg(10)->Arg(100)->Arg(1000);

// ... against the cost of the waking ones alone: the difference is what the sleepers cost.
void BM_FrameWithOnlyWakingRoutines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunWakers(state, n, n);
}
BENCHMARK(BM_FrameWithOnlyWakingRoutines)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

// A hundred waking each frame among 1,000 / 10,000 / 100,000: the sleepers should add nothing.
void BM_FrameWithRoutinesHundredWaking(benchmark::State& state) {
  RunWakers(state, static_cast<int>(state.range(0)), 100);
}
BENCHMARK(BM_FrameWithRoutinesHundredWaking)->Arg(1000)->Arg(10000)->Arg(100000);

// A tenth of 1,000 / 10,000 / 100,000 waking each frame: against the all-waking rows of 100 /
// 1,000 / 10,000, what the sleepers add as both grow.
void BM_FrameWithRoutinesTenthWaking(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunWakers(state, n, n / 10);
}
BENCHMARK(BM_FrameWithRoutinesTenthWaking)->Arg(1000)->Arg(10000)->Arg(100000);

// The yardstick for the three above: the same routine bodies, their frames laid out in
// memory as the scheduler's are, resumed by a bare loop that knows which are due (every
// `period`-th frame, turn by turn) and keeps no wake times. What a scheduled frame costs
// beyond this is the scheduler's; what this costs beyond the all-waking case is the due
// frames' own cache misses, which any scheduler pays.
void RunBareResumes(benchmark::State& state, int total, int wakingPerFrame) {
  BenchEngine b;
  auto* w = platform::Node::Create("wakers")->AddComponent<Waker>();
  const int period = total / wakingPerFrame;
  std::vector<platform::Routine::Handle> frames;
  frames.reserve(static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) {
    frames.push_back(w->Every(1 + i % period, period).Release());
    frames.back().resume();  // to its first wait, as a start does
  }
  int turn = 0;
  auto frame = [&] {
    for (std::size_t i = static_cast<std::size_t>(turn); i < frames.size(); i += static_cast<std::size_t>(period))
      frames[i].resume();
    turn = (turn + 1) % period;
  };
  for (int i = 0; i < period + 2; ++i) frame();
  const long before = w->wakes;
  for (auto _ : state) frame();
  state.counters["woken_per_frame"] = static_cast<double>(w->wakes - before) / static_cast<double>(state.iterations());
  for (auto h : frames) h.destroy();
}

// {all frames, woken each frame}: 1,000 of 10,000 beside 1,000 of 1,000 gives the cost of
// the due frames being cold; the other rows match the scaling lines above.
void BM_FramesResumedWithoutAScheduler(benchmark::State& state) {
  RunBareResumes(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_FramesResumedWithoutAScheduler)
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->Args({100000, 100})
    ->Args({10000, 10000})
    ->Args({100000, 10000});

// Finding a routine by id among `range(0)` running ones: asking whether it runs, stopping it
// and starting another in its place, and a frame in which a hundred wait on others' ends.
// Each costs the same at any count.
std::vector<platform::RoutineId> StartSleepers(Sleeper& s, long count) {
  std::vector<platform::RoutineId> ids;
  for (long i = 0; i < count; ++i) ids.push_back(s.StartRoutine(s.Sleep()));
  return ids;
}

// Visits every index once, out of order, so no two asks in a row read neighbouring slots.
std::size_t Scattered(std::size_t i, std::size_t n) { return (i * 7919) % n; }

void BM_IsRunningAmongRoutines(benchmark::State& state) {
  BenchEngine b;
  auto* s = platform::Node::Create("sleepers")->AddComponent<Sleeper>();
  const std::vector<platform::RoutineId> ids = StartSleepers(*s, state.range(0));
  const auto& routines = b.engine->GetRoutines();
  std::size_t i = 0;
  long running = 0;
  for (auto _ : state) running += routines.IsRunning(ids[Scattered(i++, ids.size())]);
  if (running != state.iterations()) state.SkipWithError("a running routine was not found");
}
BENCHMARK(BM_IsRunningAmongRoutines)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_StopAndStartAmongRoutines(benchmark::State& state) {
  BenchEngine b;
  auto* s = platform::Node::Create("sleepers")->AddComponent<Sleeper>();
  std::vector<platform::RoutineId> ids = StartSleepers(*s, state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    platform::RoutineId& id = ids[Scattered(i++, ids.size())];
    s->StopRoutine(id);
    id = s->StartRoutine(s->Sleep());
  }
  if (b.engine->GetRoutines().RunningCount() != ids.size()) state.SkipWithError("routines lost or left over");
}
BENCHMARK(BM_StopAndStartAmongRoutines)->Arg(1000)->Arg(10000)->Arg(100000);

// A component stopping its own routine by name, and all of its routines, among `range(0)`
// that others own (a pooled item going back, a looping tween switched off): the cost is the
// component's own routines, at any count.
void RunOwnStops(benchmark::State& state, void (*stop)(Sleeper& own)) {
  BenchEngine b;
  auto* others = platform::Node::Create("sleepers")->AddComponent<Sleeper>();
  StartSleepers(*others, state.range(0));
  auto* own = platform::Node::Create("item")->AddComponent<Sleeper>();
  for (auto _ : state) {
    own->StartRoutine(own->Sleep(), "Blink");
    stop(*own);
  }
  if (b.engine->GetRoutines().RunningCount() != static_cast<std::size_t>(state.range(0)))
    state.SkipWithError("routines lost or left over");
}

void BM_StopByNameAmongRoutines(benchmark::State& state) {
  RunOwnStops(state, [](Sleeper& own) { own.StopRoutine(std::string_view("Blink")); });
}
BENCHMARK(BM_StopByNameAmongRoutines)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_StopAllAmongRoutines(benchmark::State& state) {
  RunOwnStops(state, [](Sleeper& own) { own.StopAllRoutines(); });
}
BENCHMARK(BM_StopAllAmongRoutines)->Arg(1000)->Arg(10000)->Arg(100000);

struct Follower : platform::Component {
  platform::Routine After(platform::RoutineId other) { co_await platform::WaitRoutine{other}; }
};

void BM_FrameWithHundredWaitingOnOthers(benchmark::State& state) {
  BenchEngine b;
  auto* s = platform::Node::Create("sleepers")->AddComponent<Sleeper>();
  auto* f = platform::Node::Create("followers")->AddComponent<Follower>();
  const std::vector<platform::RoutineId> ids = StartSleepers(*s, state.range(0));
  for (std::size_t i = 0; i < 100; ++i) f->StartRoutine(f->After(ids[Scattered(i, ids.size())]));
  b.engine->Frame(1.0 / 60);
  for (auto _ : state) b.engine->Frame(1.0 / 60);
  if (b.engine->GetRoutines().RunningCount() != ids.size() + 100) state.SkipWithError("a follower ended early");
}
BENCHMARK(BM_FrameWithHundredWaitingOnOthers)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_NodeCreateAndDestroy(benchmark::State& state) {
  BenchEngine b;
  for (auto _ : state) {
    platform::Node* n = platform::Node::Create("n");
    n->AddComponent<Idle>();
    platform::Node::Destroy(n);
    b.engine->Frame(1.0 / 60);
  }
}
BENCHMARK(BM_NodeCreateAndDestroy);

}  // namespace
