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
  BenchEngine() {
    engine = testing_support::MakeTestEngine(dir.Path());
  }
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
