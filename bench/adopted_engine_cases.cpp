// The engine on adopted windows: the same loads and saves as on the table-built ones,
// and the adoption itself, which a program does once at its start.

#include "bench/adopted_app.h"
#include "bench/adopted_sizes.h"
#include "bench/engine_cases.h"

namespace runtimelang::bench {
namespace {

void LoadLangAdopted(benchmark::State& state) { LoadLangCase<AdoptedApp>(state); }
void SaveLangAdoptedNew(benchmark::State& state) {
  SaveLangNewCase<AdoptedApp>(state, "adopted-new");
}
void SaveLangAdoptedTemplate(benchmark::State& state) {
  SaveLangTemplateCase<AdoptedApp>(state, "adopted-template");
}

// Adopting every window, into an engine of its own each time.
void AdoptWindows(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  AdoptedWindows windows(shape);
  forms::MemoryRuntime runtime(Wide(Workspace::Instance().directory().string()));
  for (auto _ : state) {
    state.PauseTiming();
    auto lang = std::make_unique<engine::clsLang>(runtime);
    state.ResumeTiming();
    auto adopted = Adopt(windows, *lang);
    state.PauseTiming();
    lang.reset();
    adopted.clear();
    state.ResumeTiming();
  }
  CountEntries(state);
}

// The walk of every window's children that the first LoadLang or SaveLang after a
// change of the windows' trees starts with (a LoadLang over unchanged windows walks
// none): its part of their time.
void CollectAdoptedControls(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  AdoptedWindows windows(shape);
  std::int64_t controls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<forms::qt::AdoptedWindow>> adopted;
    for (int f = 0; f < windows.windows(); ++f) {
      adopted.push_back(std::make_unique<forms::qt::AdoptedWindow>(*windows.window(f)));
    }
    state.ResumeTiming();
    for (const auto& window : adopted) controls += window->Controls().Count();
    state.PauseTiming();
    adopted.clear();
    state.ResumeTiming();
  }
  // Each control, and each tool tip as an entry of its own.
  if (controls != std::int64_t{shape.n + shape.Exceptions()} * state.iterations()) {
    state.SkipWithError("the adopted windows have other controls than the shape's");
  }
  CountEntries(state);
}

BENCHMARK(LoadLangAdopted)->Apply(ProcessorAdoptedSizes);
BENCHMARK(SaveLangAdoptedNew)->Apply(AdoptedSizes);
BENCHMARK(SaveLangAdoptedTemplate)->Apply(AdoptedSizes);
BENCHMARK(AdoptWindows)->Apply(ProcessorAdoptedSizes);
BENCHMARK(CollectAdoptedControls)->Apply(ProcessorAdoptedSizes);

}  // namespace
}  // namespace runtimelang::bench
