// Frame-loop costs: empty updates, waiting routines, node churn.
#include <benchmark/benchmark.h>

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
BENCHMARK(BM_FrameWithOnlyWakingRoutines)->Arg(10)->Arg(100)->Arg(1000);

// A hundred waking each frame among 1,000 / 10,000 / 100,000: the sleepers should add nothing.
void BM_FrameWithRoutinesHundredWaking(benchmark::State& state) {
  RunWakers(state, static_cast<int>(state.range(0)), 100);
}
BENCHMARK(BM_FrameWithRoutinesHundredWaking)->Arg(1000)->Arg(10000)->Arg(100000);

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
