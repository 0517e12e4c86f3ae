// Single entries outside LoadLang and SaveLang, on a file of n entries: one LoadString,
// which reads its file anew, and one WriteKey, which rewrites it (measured as the profile
// write that WriteKey makes outside a batch, WriteKey itself being private).

#include <filesystem>

#include "bench/memory_app.h"
#include "bench/sizes.h"
#include "bench/workspace.h"
#include "profile/profile_batch.h"

namespace runtimelang::bench {
namespace {

void LoadStringOne(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Workspace& workspace = Workspace::Instance();
  workspace.LanguageFile(n, Language::A);
  forms::MemoryRuntime runtime(Wide(workspace.directory().string()));
  engine::clsLang lang(runtime);
  lang.LoadLang(Wide(workspace.LanguageFileName(n, Language::A)));  // no forms: only chooses it
  const forms::Text key = Wide(Strings(Language::A).front().key);
  const forms::Text expected = Wide(Strings(Language::A).front().value);
  forms::Text answer;
  for (auto _ : state) {
    answer = lang.LoadString(key);
    benchmark::DoNotOptimize(answer);
  }
  if (answer != expected) state.SkipWithError("LoadString missed the entry");
  CountEntries(state);
}

void WriteKeyOne(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Workspace& workspace = Workspace::Instance();
  const std::filesystem::path file = workspace.Scratch("writekey" + std::to_string(n) + ".lng");
  std::filesystem::copy_file(workspace.LanguageFile(n, Language::A), file);
  const int last = n - 1;
  const forms::Text section = Wide(FormName(Shape{n}.Forms() - 1));
  const forms::Text key = Wide(ControlName(last));
  const forms::Text values[] = {Wide(Caption(Language::A, last)), Wide(Caption(Language::B, last))};
  int i = 0;
  for (auto _ : state) {
    if (profile::WriteProfileString(file, section, key, values[++i % 2]) !=
        profile::WriteStatus::Written) {
      state.SkipWithError("the write changed nothing");
    }
  }
  CountEntries(state);
}

BENCHMARK(LoadStringOne)->Apply(ProcessorSizes);
BENCHMARK(WriteKeyOne)->Apply(Sizes);

}  // namespace
}  // namespace runtimelang::bench
