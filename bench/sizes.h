#pragma once
// How every case runs: at each of the sizes, in milliseconds. A case that waits for the
// disk (a save) is timed on the wall clock; one that only computes (a load, a lookup)
// by the processor time of the process, to which the other programs that share its CPU
// do not add.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/shape.h"

namespace runtimelang::bench {

/// Runs a case that only computes at each of `sizes`, timed by the processor time.
template <std::size_t N>
void ProcessorTimeAt(benchmark::internal::Benchmark* b, const int (&sizes)[N]) {
  for (const int n : sizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

inline void ProcessorSizes(benchmark::internal::Benchmark* b) { ProcessorTimeAt(b, kSizes); }

inline void Sizes(benchmark::internal::Benchmark* b) {
  ProcessorSizes(b);
  b->UseRealTime();
}

/// Counts one iteration as `n` entries, so that the report can give cost per entry.
inline void CountEntries(benchmark::State& state) {
  state.counters["entries"] = static_cast<double>(state.range(0));
}

}  // namespace runtimelang::bench
