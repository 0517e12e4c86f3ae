#pragma once
// The sizes of the adopted-window cases: windows of 100 controls, n = 1000 to 16000.
// As elsewhere, a case that only computes (a load, Qt's switch, the setters, a walk of
// the windows) is timed by the processor time, a save on the wall clock.

#include "bench/sizes.h"

namespace runtimelang::bench {

inline constexpr int kAdoptedSizes[] = {1000, 4000, 16000};

inline void ProcessorAdoptedSizes(benchmark::internal::Benchmark* b) {
  ProcessorTimeAt(b, kAdoptedSizes);
}

inline void AdoptedSizes(benchmark::internal::Benchmark* b) {
  ProcessorAdoptedSizes(b);
  b->UseRealTime();
}

}  // namespace runtimelang::bench
