// lngtool's commands, each run as the built tool on a fresh copy of its file, timed by
// the processor time the tool used (user and system), so that others' work on the
// benchmark's CPU does not count. Size 0 is a file of one entry: the program's start,
// which the growth rows in bench/report take away.
//
// Every command on ordinary translations of 1, 4 and 16 MB; and, on files of n entries,
// the shapes that once cost time growing with the square of the file: duplicated stale
// keys dropped by update, and a section whose long name each of its entries repeated.
//
// With LANG_LNGTOOL_COMMAND_DIR set, a case runs nothing: it writes its files into that
// directory, and there the file "command" of the exit status it expects, the tool and its
// arguments, a line each, so that bench/report can count the same run under callgrind.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/sizes.h"
#include "bench/store_shapes.h"
#include "bench/tool_run.h"
#include "bench/workspace.h"

namespace runtimelang::bench {
namespace {

namespace fs = std::filesystem;

// The files a case's command reads: `file` is written anew before every run.
struct Files {
  std::string file;
  std::string template_file;
};

// Where a case's files lie: the directory to write the command into, if one is given.
fs::path CaseDirectory() {
  const char* chosen = std::getenv("LANG_LNGTOOL_COMMAND_DIR");
  return chosen != nullptr ? fs::path(chosen) : Workspace::Instance().directory();
}

void Measure(benchmark::State& state, const Files& files, const std::vector<std::string>& args,
             int expected_status) {
  const fs::path directory = CaseDirectory();
  WriteFile(directory / "template.lng", files.template_file);
  if (std::getenv("LANG_LNGTOOL_COMMAND_DIR") != nullptr) {
    WriteFile(directory / "tr.lng", files.file);
    std::string command = std::to_string(expected_status) + "\n" LANG_LNGTOOL_PATH "\n";
    for (const std::string& arg : args) command += arg + "\n";
    WriteFile(directory / "command", command);
    state.SkipWithError("command written, not run");
    return;
  }
  for (auto _ : state) {
    WriteFile(directory / "tr.lng", files.file);
    const ToolRun run = RunLngtool(directory, args);
    if (run.status != expected_status) {
      state.SkipWithError("lngtool failed");
      break;
    }
    state.SetIterationTime(run.seconds);
  }
  state.counters["bytes"] = static_cast<double>(files.file.size());
}

// Every repetition runs the tool for a tenth of a second at least, and a run on 16 MB
// takes seconds: five repetitions, whatever the report asks of the other cases.
void TimedByTheTool(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.1)->Repetitions(5);
}

// Sizes 0, 1, 4 and 16 (MB) of an ordinary translation.
void Megabytes(benchmark::internal::Benchmark* b) {
  for (const int megabytes : {0, 1, 4, 16}) b->Arg(megabytes);
  TimedByTheTool(b);
}

// An ordinary translation of the size's megabytes, ending in the section "Last" with the
// key "k"; its template has an entry more, which the translation lacks.
Files OrdinaryTranslation(const benchmark::State& state) {
  const std::string file =
      OrdinaryLanguageFile(static_cast<std::size_t>(state.range(0)) << 20) + "[Last]\r\nk=1\r\n";
  return {file, file + "[Added]\r\nk=v\r\n"};
}

void LngtoolCheck(benchmark::State& state) {
  Measure(state, OrdinaryTranslation(state), {"check", "template.lng", "tr.lng"}, 1);
}

void LngtoolStats(benchmark::State& state) {
  Measure(state, OrdinaryTranslation(state), {"stats", "template.lng", "tr.lng"}, 1);
}

void LngtoolUpdate(benchmark::State& state) {
  Measure(state, OrdinaryTranslation(state), {"update", "template.lng", "tr.lng"}, 0);
}

void LngtoolConvert(benchmark::State& state) {
  Measure(state, OrdinaryTranslation(state), {"convert", "--to", "utf-8", "tr.lng"}, 0);
}

void LngtoolExport(benchmark::State& state) {
  Measure(state, OrdinaryTranslation(state),
          {"export", "--to", "po", "template.lng", "tr.lng", "tr.po"}, 0);
}

// Imports the PO file that export wrote of the same files, made before the runs.
void LngtoolImport(benchmark::State& state) {
  const Files files = OrdinaryTranslation(state);
  const fs::path directory = CaseDirectory();
  WriteFile(directory / "template.lng", files.template_file);
  WriteFile(directory / "tr.lng", files.file);
  if (RunLngtool(directory, {"export", "--to", "po", "template.lng", "tr.lng", "tr.po"}).status !=
      0) {
    state.SkipWithError("lngtool export failed");
    return;
  }
  Measure(state, files, {"import", "--from", "po", "tr.po", "template.lng", "tr.lng"}, 0);
}

void LngtoolSet(benchmark::State& state) {
  Measure(state, OrdinaryTranslation(state), {"set", "tr.lng", "Last", "k", "new"}, 0);
}

void LngtoolUnset(benchmark::State& state) {
  Measure(state, OrdinaryTranslation(state), {"unset", "tr.lng", "Last", "k"}, 0);
}

void LngtoolGet(benchmark::State& state) {
  Measure(state, OrdinaryTranslation(state), {"get", "tr.lng", "Last", "k"}, 0);
}

BENCHMARK(LngtoolCheck)->Apply(Megabytes);
BENCHMARK(LngtoolStats)->Apply(Megabytes);
BENCHMARK(LngtoolUpdate)->Apply(Megabytes);
BENCHMARK(LngtoolConvert)->Apply(Megabytes);
BENCHMARK(LngtoolExport)->Apply(Megabytes);
BENCHMARK(LngtoolImport)->Apply(Megabytes);
BENCHMARK(LngtoolSet)->Apply(Megabytes);
BENCHMARK(LngtoolUnset)->Apply(Megabytes);
BENCHMARK(LngtoolGet)->Apply(Megabytes);

// Size 0 and the benchmarks' numbers of entries, timed as above.
void EntriesAndStart(benchmark::internal::Benchmark* b) {
  b->Arg(0);
  for (const int n : kSizes) b->Arg(n);
  TimedByTheTool(b);
}

const std::string kTemplate = "[S]\nk=v\n";

// n entries: n / 2 stale keys, each twice, the second copies after all the first ones.
Files DuplicatedStaleKeys(const benchmark::State& state) {
  std::string half;
  for (int i = 0; i < state.range(0) / 2; ++i) half += "stale" + std::to_string(i) + "=x\n";
  return {"[S]\nk=w\n" + half + half, kTemplate};
}

// n entries in a section whose name is n characters long (one entry at size 0).
Files LongSection(const benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::string file = "[h" + std::string(n, 'h') + "]\nk=\n";
  for (std::size_t i = 1; i < n; ++i) file += "a" + std::to_string(i) + "=\n";
  return {file, kTemplate};
}

void LngtoolUpdateDropStaleDuplicates(benchmark::State& state) {
  Measure(state, DuplicatedStaleKeys(state), {"update", "--drop-stale", "template.lng", "tr.lng"},
          0);
}

void LngtoolCheckLongSection(benchmark::State& state) {
  Measure(state, LongSection(state), {"check", "template.lng", "tr.lng"}, 1);
}

void LngtoolUpdateLongSection(benchmark::State& state) {
  Measure(state, LongSection(state), {"update", "--drop-stale", "template.lng", "tr.lng"}, 0);
}

BENCHMARK(LngtoolUpdateDropStaleDuplicates)->Apply(EntriesAndStart);
BENCHMARK(LngtoolCheckLongSection)->Apply(EntriesAndStart);
BENCHMARK(LngtoolUpdateLongSection)->Apply(EntriesAndStart);

}  // namespace
}  // namespace runtimelang::bench
