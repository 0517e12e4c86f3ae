#pragma once
// The sizes of the adopted-window cases: windows of 100 controls, n = 1000 to 16000.

#include "bench/sizes.h"

namespace runtimelang::bench {

inline constexpr int kAdoptedSizes[] = {1000, 4000, 16000};

inline void AdoptedSizes(benchmark::internal::Benchmark* b) {
  for (const int n : kAdoptedSizes) b->Arg(n);
  b->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace runtimelang::bench
