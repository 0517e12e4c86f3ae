// The engine on the in-memory forms: loading a complete language file, and saving a
// template into a new file and into an existing one whose every entry it replaces.

#include <filesystem>

#include "bench/memory_app.h"
#include "bench/sizes.h"
#include "bench/workspace.h"

namespace bench {
namespace {

// The last control shows `language`'s caption: the case did its work.
bool Shows(MemoryApp& app, const Shape& shape, Language language) {
  const int last = shape.n - 1;
  return app.form(shape.Forms() - 1).Control(Wide(ControlName(last))).Get(u"Caption") ==
         Wide(Caption(language, last));
}

void LoadLangMemory(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  Workspace& workspace = Workspace::Instance();
  MemoryApp app(shape);
  const forms::Text files[] = {Wide(workspace.LanguageFileName(shape.n, Language::A)),
                               Wide(workspace.LanguageFileName(shape.n, Language::B))};
  Language language = Language::A;  // what the forms show
  for (auto _ : state) {
    language = Other(language);
    app.lang().LoadLang(files[static_cast<int>(language)]);
  }
  if (!Shows(app, shape, language)) state.SkipWithError("LoadLang left the captions as they were");
  CountEntries(state);
}

// Saves language `language` (its texts loaded beforehand, untimed) into `file`.
void SaveLanguage(MemoryApp& app, Language language, const std::string& file) {
  app.runtime().AnswerNextInputBox(Wide(LanguageName(language)));
  app.runtime().AnswerNextInputBox(Wide(AuthorName(language)));
  app.lang().SaveLang(Wide(file));
}

void SaveLangMemoryNew(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  Workspace& workspace = Workspace::Instance();
  MemoryApp app(shape);
  const std::string name = "new" + std::to_string(shape.n) + ".lng";
  for (auto _ : state) {
    state.PauseTiming();
    workspace.Scratch(name);
    state.ResumeTiming();
    SaveLanguage(app, Language::A, name);
  }
  if (ReadFile(workspace.directory() / name) != FileText(Entries(shape, Language::A))) {
    state.SkipWithError("the new template is not the expected one");
  }
  CountEntries(state);
}

void SaveLangMemoryTemplate(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  Workspace& workspace = Workspace::Instance();
  MemoryApp app(shape);
  const std::string name = "template" + std::to_string(shape.n) + ".lng";
  std::filesystem::copy_file(workspace.LanguageFile(shape.n, Language::A), workspace.Scratch(name));
  Language language = Language::A;  // what the template holds
  for (auto _ : state) {
    state.PauseTiming();
    language = Other(language);
    app.lang().LoadLang(Wide(workspace.LanguageFileName(shape.n, language)));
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

BENCHMARK(LoadLangMemory)->Apply(Sizes);
BENCHMARK(SaveLangMemoryNew)->Apply(Sizes);
BENCHMARK(SaveLangMemoryTemplate)->Apply(Sizes);

}  // namespace
}  // namespace bench
