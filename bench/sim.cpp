// The balance simulator's pace: simulated seconds per wall second of the greedy bot on the
// board and in battles (targets: an hour of board play in a second, battles 50 times real
// time), from a new player's first launch.
#include <benchmark/benchmark.h>

#include "sim/simulation.h"
#include "support/temp_dir.h"

namespace {

void BM_SimGreedyQuarterHour(benchmark::State& state) {
  sim::RunResult last;
  for (auto _ : state) {
    testing_support::TempDir dir;
    sim::SimOptions o;
    o.hours = 0.25;
    o.policy = sim::Policy::Greedy;
    o.seed = 1;
    o.out = dir.Path();
    sim::Simulation simulation(o);
    last = simulation.Run();
  }
  auto pace = [](const sim::Pace& p) { return p.wallSeconds > 0 ? p.simulatedSeconds / p.wallSeconds : 0.0; };
  state.counters["board_x_real_time"] = pace(last.board);
  state.counters["battle_x_real_time"] = pace(last.battle);
  state.counters["board_wall_s_per_sim_hour"] =
      last.board.simulatedSeconds > 0 ? 3600 * last.board.wallSeconds / last.board.simulatedSeconds : 0.0;
}
BENCHMARK(BM_SimGreedyQuarterHour)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
