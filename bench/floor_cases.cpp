// The floor (bench/floor.h) on the same files and entries as the engine.

#include "bench/floor.h"
#include "bench/sizes.h"
#include "bench/workspace.h"

namespace runtimelang::bench {
namespace {

void FloorLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Workspace& workspace = Workspace::Instance();
  const std::string files[] = {workspace.LanguageFile(n, Language::A).string(),
                               workspace.LanguageFile(n, Language::B).string()};
  // Language A's entries serve for both files, since only their section and key are looked up. The
  // final check therefore also requires file B to have the same keys.
  const std::vector<Entry> wanted = Entries(Shape{n}, Language::A);
  std::size_t found = 0;
  int i = 0;
  for (auto _ : state) {
    // The index starts at 1, so B is read first and then the two files alternate.
    const std::string bytes = Slurp(files[++i % 2].c_str());
    const Sections sections = Parse(bytes);
    for (const Entry& entry : wanted) {
      const auto section = sections.find(entry.section);
      if (section == sections.end()) continue;
      const auto key = section->second.find(entry.key);
      if (key == section->second.end()) continue;
      // Keeps the compiler from dropping a lookup whose value nobody uses.
      benchmark::DoNotOptimize(key->second);
      ++found;
    }
  }
  if (found != wanted.size() * state.iterations()) state.SkipWithError("keys not found");
  CountEntries(state);
}

void FloorSave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<Entry> languages[] = {Entries(Shape{n}, Language::A),
                                          Entries(Shape{n}, Language::B)};
  // The path is taken once, outside the loop, so from the second iteration on each save replaces
  // the file of the one before.
  const std::string target = Workspace::Instance().Scratch("floor.lng").string();
  int i = 0;
  for (auto _ : state) {
    // The text is built inside the timed loop because it is part of the work of a save; only the
    // entries are prepared beforehand.
    const std::string text = FileText(languages[++i % 2]);
    if (!WriteCrashSafely(target, text)) state.SkipWithError("cannot write");
  }
  CountEntries(state);
}

BENCHMARK(FloorLoad)->Apply(ProcessorSizes);
BENCHMARK(FloorSave)->Apply(Sizes);

}  // namespace
}  // namespace runtimelang::bench
