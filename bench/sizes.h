#pragma once
// How every case runs: at each of the sizes, timed on the wall clock, since saving
// waits for the disk.

#include <benchmark/benchmark.h>

#include "bench/shape.h"

namespace runtimelang::bench {

inline void Sizes(benchmark::internal::Benchmark* b) {
  for (const int n : kSizes) b->Arg(n);
  b->UseRealTime()->Unit(benchmark::kMillisecond);
}

/// Counts one iteration as `n` entries, so that the report can give cost per entry.
inline void CountEntries(benchmark::State& state) {
  state.counters["entries"] = static_cast<double>(state.range(0));
}

}  // namespace runtimelang::bench
