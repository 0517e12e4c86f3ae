#pragma once
// How every case runs: at each of the sizes, in milliseconds. A case that waits for the
// disk (a save) is timed on the wall clock; one that only computes (a load, a lookup)
// by the processor time of the process, to which the other programs that share its CPU
// do not add.

#include <benchmark/benchmark.h>

#include "bench/shape.h"

namespace runtimelang::bench {

inline void Sizes(benchmark::internal::Benchmark* b) {
  for (const int n : kSizes) b->Arg(n);
  b->UseRealTime()->Unit(benchmark::kMillisecond);
}

inline void ProcessorSizes(benchmark::internal::Benchmark* b) {
  for (const int n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

/// Counts one iteration as `n` entries, so that the report can give cost per entry.
inline void CountEntries(benchmark::State& state) {
  state.counters["entries"] = static_cast<double>(state.range(0));
}

}  // namespace runtimelang::bench
