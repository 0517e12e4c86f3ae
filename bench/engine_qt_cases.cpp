// The engine on real Qt widgets (hidden windows, offscreen): the same loads and saves
// as on the in-memory forms, now with the toolkit's cost of every text.

#include <filesystem>

#include "bench/memory_app.h"
#include "bench/qt_app.h"
#include "bench/sizes.h"
#include "bench/workspace.h"

namespace bench {
namespace {

void LoadLangQt(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  Workspace& workspace = Workspace::Instance();
  QtApp app(shape);
  const forms::Text files[] = {Wide(workspace.LanguageFileName(shape.n, Language::A)),
                               Wide(workspace.LanguageFileName(shape.n, Language::B))};
  Language language = Language::A;  // what the widgets show
  for (auto _ : state) {
    state.PauseTiming();
    app.ProcessPostedEvents();
    state.ResumeTiming();
    language = Other(language);
    app.lang().LoadLang(files[static_cast<int>(language)]);
  }
  if (!app.Shows(language)) state.SkipWithError("LoadLang left the captions as they were");
  CountEntries(state);
}

void SaveLanguage(QtApp& app, Language language, const std::string& file) {
  app.runtime().AnswerNextInputBox(Wide(LanguageName(language)));
  app.runtime().AnswerNextInputBox(Wide(AuthorName(language)));
  app.lang().SaveLang(Wide(file));
}

void SaveLangQtNew(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  Workspace& workspace = Workspace::Instance();
  QtApp app(shape);
  const std::string name = "qt-new" + std::to_string(shape.n) + ".lng";
  for (auto _ : state) {
    state.PauseTiming();
    app.ProcessPostedEvents();
    workspace.Scratch(name);
    state.ResumeTiming();
    SaveLanguage(app, Language::A, name);
  }
  if (ReadFile(workspace.directory() / name) != FileText(Entries(shape, Language::A))) {
    state.SkipWithError("the new template is not the expected one");
  }
  CountEntries(state);
}

void SaveLangQtTemplate(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  Workspace& workspace = Workspace::Instance();
  QtApp app(shape);
  const std::string name = "qt-template" + std::to_string(shape.n) + ".lng";
  std::filesystem::copy_file(workspace.LanguageFile(shape.n, Language::A), workspace.Scratch(name));
  Language language = Language::A;  // what the template holds
  for (auto _ : state) {
    state.PauseTiming();
    language = Other(language);
    app.lang().LoadLang(Wide(workspace.LanguageFileName(shape.n, language)));
    app.ProcessPostedEvents();
    state.ResumeTiming();
    SaveLanguage(app, language, name);
  }
  std::vector<Entry> expected = Entries(shape, language);
  for (Entry& kept : Strings(Language::A)) expected.push_back(std::move(kept));  // not saved
  if (ReadFile(workspace.directory() / name) != FileText(expected)) {
    state.SkipWithError("the template was not replaced in place");
  }
  CountEntries(state);
}

BENCHMARK(LoadLangQt)->Apply(Sizes);
BENCHMARK(SaveLangQtNew)->Apply(Sizes);
BENCHMARK(SaveLangQtTemplate)->Apply(Sizes);

}  // namespace
}  // namespace bench
