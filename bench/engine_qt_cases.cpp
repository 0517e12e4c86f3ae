// The engine on real Qt widgets (hidden windows, offscreen): the same loads and saves
// as on the in-memory forms, now with the toolkit's cost of every text.

#include "bench/engine_cases.h"
#include "bench/qt_app.h"

namespace runtimelang::bench {
namespace {

void LoadLangQt(benchmark::State& state) { LoadLangCase<QtApp>(state); }
void SaveLangQtNew(benchmark::State& state) { SaveLangNewCase<QtApp>(state, "qt-new"); }
void SaveLangQtTemplate(benchmark::State& state) {
  SaveLangTemplateCase<QtApp>(state, "qt-template");
}

BENCHMARK(LoadLangQt)->Apply(ProcessorSizes);
BENCHMARK(SaveLangQtNew)->Apply(Sizes);
BENCHMARK(SaveLangQtTemplate)->Apply(Sizes);

}  // namespace
}  // namespace runtimelang::bench
