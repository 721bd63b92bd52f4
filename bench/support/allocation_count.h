#pragma once

// Counts `operator new` calls made by the calling thread, for benchmarks that report
// allocations a frame. Link allocation_count.cpp into the benchmark: it replaces the global
// allocation functions of the whole program.
namespace bench_support {

// This thread's allocations since it started: worker threads (the preferences fold, the
// video decoder) keep their own counts out of the frame's.
long long ThreadAllocations();

}  // namespace bench_support
