#pragma once
// The engine's loads and saves, the same on any application of the benchmarks: on the
// in-memory forms (MemoryApp), on table-built Qt windows (QtApp) and on adopted Qt
// windows (AdoptedApp). An application offers lang(), runtime(), Settle() (untimed,
// between iterations), Shows(language) and kToolTipKeys, how its files key the tooltips.

#include <filesystem>
#include <string>

#include "bench/memory_app.h"
#include "bench/sizes.h"
#include "bench/workspace.h"

namespace runtimelang::bench {

/// Loads a complete language file, the other of two each time.
template <typename App>
void LoadLangCase(benchmark::State& state) {
  const Shape shape{static_cast<int>(state.range(0))};
  Workspace& workspace = Workspace::Instance();
  App app(shape);
  const forms::Text files[] = {
      Wide(workspace.LanguageFileName(shape.n, Language::A, App::kToolTipKeys)),
      Wide(workspace.LanguageFileName(shape.n, Language::B, App::kToolTipKeys))};
  Language language = Language::A;  // what the windows show
  for (auto _ : state) {
    state.PauseTiming();
    app.Settle();
    state.ResumeTiming();
    language = Other(language);
    app.lang().LoadLang(files[static_cast<int>(language)]);
  }
  if (!app.Shows(language)) state.SkipWithError("LoadLang left the captions as they were");
  CountEntries(state);
}

/// SaveLang of what `app` shows, `language`'s texts, into `file`.
template <typename App>
void SaveLanguage(App& app, Language language, const std::string& file) {
  app.runtime().AnswerNextInputBox(Wide(LanguageName(language)));
  app.runtime().AnswerNextInputBox(Wide(AuthorName(language)));
  app.lang().SaveLang(Wide(file));
}

/// Saves a template into a file that does not exist yet, `prefix` + n + ".lng".
template <typename App>
void SaveLangNewCase(benchmark::State& state, const std::string& prefix) {
  const Shape shape{static_cast<int>(state.range(0))};
  Workspace& workspace = Workspace::Instance();
  App app(shape);
  const std::string name = prefix + std::to_string(shape.n) + ".lng";
  for (auto _ : state) {
    state.PauseTiming();
    app.Settle();
    workspace.Scratch(name);
    state.ResumeTiming();
    SaveLanguage(app, Language::A, name);
  }
  if (ReadFile(workspace.directory() / name) !=
      FileText(Entries(shape, Language::A, App::kToolTipKeys))) {
    state.SkipWithError("the new template is not the expected one");
  }
  CountEntries(state);
}

/// Saves into an existing template, `prefix` + n + ".lng", every entry of which it
/// replaces: the windows show the other language each time (loaded untimed).
template <typename App>
void SaveLangTemplateCase(benchmark::State& state, const std::string& prefix) {
  const Shape shape{static_cast<int>(state.range(0))};
  Workspace& workspace = Workspace::Instance();
  App app(shape);
  const std::string name = prefix + std::to_string(shape.n) + ".lng";
  std::filesystem::copy_file(workspace.LanguageFile(shape.n, Language::A, App::kToolTipKeys),
                             workspace.Scratch(name));
  Language language = Language::A;  // what the template holds
  for (auto _ : state) {
    state.PauseTiming();
    language = Other(language);
    app.lang().LoadLang(Wide(workspace.LanguageFileName(shape.n, language, App::kToolTipKeys)));
    app.Settle();
    state.ResumeTiming();
    SaveLanguage(app, language, name);
  }
  std::vector<Entry> expected = Entries(shape, language, App::kToolTipKeys);
  for (Entry& kept : Strings(Language::A)) expected.push_back(std::move(kept));  // not saved
  if (ReadFile(workspace.directory() / name) != FileText(expected)) {
    state.SkipWithError("the template was not replaced in place");
  }
  CountEntries(state);
}

}  // namespace runtimelang::bench
