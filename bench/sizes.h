#pragma once
// The sizes every case runs at, up to the engine's limit of 32767 controls, and how
// they are timed: wall-clock time, since saving waits for the disk.

#include <benchmark/benchmark.h>

namespace bench {

inline void Sizes(benchmark::internal::Benchmark* b) {
  for (const int n : {1000, 4000, 16000, 32767}) b->Arg(n);
  b->UseRealTime()->Unit(benchmark::kMillisecond);
}

/// Counts one iteration as `n` entries, so that the report can give cost per entry.
inline void CountEntries(benchmark::State& state) {
  state.counters["entries"] = static_cast<double>(state.range(0));
}

}  // namespace bench
