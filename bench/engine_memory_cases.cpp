// The engine on the in-memory forms: no toolkit cost, what is measured is the engine's.

#include "bench/engine_cases.h"

namespace runtimelang::bench {
namespace {

void LoadLangMemory(benchmark::State& state) { LoadLangCase<MemoryApp>(state); }
void SaveLangMemoryNew(benchmark::State& state) { SaveLangNewCase<MemoryApp>(state, "new"); }
void SaveLangMemoryTemplate(benchmark::State& state) {
  SaveLangTemplateCase<MemoryApp>(state, "template");
}

BENCHMARK(LoadLangMemory)->Apply(ProcessorSizes);
BENCHMARK(SaveLangMemoryNew)->Apply(Sizes);
BENCHMARK(SaveLangMemoryTemplate)->Apply(Sizes);

}  // namespace
}  // namespace runtimelang::bench
