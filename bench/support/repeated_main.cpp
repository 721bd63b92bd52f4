// The main of the benchmark programs whose rows are small figures read on a shared machine:
// differences of a few hundred nanoseconds between frames of tens of microseconds (some
// routines waking among many against the waking ones alone), or frames of a few
// microseconds held to a target. Each benchmark runs in repetitions, interleaved in a
// shuffled order with the others', and is read by its median: both halves of a difference
// meet the same machine, and one repetition that meets a busy moment moves no figure. Flags
// given on the command line win over these.
#include <benchmark/benchmark.h>

#include <vector>

int main(int argc, char** argv) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char repetitions[] = "--benchmark_repetitions=9";
  static char minTime[] = "--benchmark_min_time=0.1";
  static char aggregatesShown[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, {interleave, repetitions, minTime, aggregatesShown});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
