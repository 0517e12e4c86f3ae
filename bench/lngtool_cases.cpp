// lngtool's commands on files of n entries, of the shapes that once cost time growing
// with the square of the file: duplicated stale keys dropped by update, a section
// whose long name each of its entries repeated, and an ordinary translation. Each
// iteration runs the built tool on a fresh copy of the file; its growth rows in
// bench/report show that the cost per entry stays flat.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/sizes.h"
#include "bench/workspace.h"

extern char** environ;

namespace runtimelang::bench {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs lngtool with `args` in `directory`, its output thrown away; its exit status.
int RunTool(const fs::path& directory, std::vector<std::string> args) {
  args.insert(args.begin(), LANG_LNGTOOL_PATH);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t child;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kTemplate = "[S]\nk=v\n";

// n entries: n / 2 stale keys, each twice, the second copies after all the first ones.
std::string DuplicatedStaleKeys(int n) {
  std::string half;
  for (int i = 0; i < n / 2; ++i) half += "stale" + std::to_string(i) + "=x\n";
  return "[S]\nk=w\n" + half + half;
}

// n entries in a section whose name is n characters long.
std::string LongSection(int n) {
  std::string file = "[" + std::string(static_cast<std::size_t>(n), 'h') + "]\n";
  for (int i = 0; i < n; ++i) file += "a" + std::to_string(i) + "=\n";
  return file;
}

// n translated entries of the template's one section, which the template lacks.
std::string Ordinary(int n) {
  std::string file = "[S]\nk=w\n";
  for (int i = 0; i < n; ++i)
    file += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
  return file;
}

void RunOnFreshFile(benchmark::State& state, const std::string& bytes,
                    const std::vector<std::string>& args, int expected_status) {
  Workspace& workspace = Workspace::Instance();
  const fs::path directory = workspace.directory();
  WriteBytes(directory / "template.lng", kTemplate);
  for (auto _ : state) {
    state.PauseTiming();
    WriteBytes(directory / "tr.lng", bytes);
    state.ResumeTiming();
    if (RunTool(directory, args) != expected_status) state.SkipWithError("lngtool failed");
  }
  CountEntries(state);
}

void LngtoolUpdateDropStaleDuplicates(benchmark::State& state) {
  RunOnFreshFile(state, DuplicatedStaleKeys(static_cast<int>(state.range(0))),
                 {"update", "--drop-stale", "template.lng", "tr.lng"}, 0);
}

void LngtoolCheckLongSection(benchmark::State& state) {
  RunOnFreshFile(state, LongSection(static_cast<int>(state.range(0))),
                 {"check", "template.lng", "tr.lng"}, 1);
}

void LngtoolUpdateLongSection(benchmark::State& state) {
  RunOnFreshFile(state, LongSection(static_cast<int>(state.range(0))),
                 {"update", "--drop-stale", "template.lng", "tr.lng"}, 0);
}

void LngtoolCheckOrdinary(benchmark::State& state) {
  RunOnFreshFile(state, Ordinary(static_cast<int>(state.range(0))),
                 {"check", "template.lng", "tr.lng"}, 1);
}

void LngtoolConvertOrdinary(benchmark::State& state) {
  RunOnFreshFile(state, Ordinary(static_cast<int>(state.range(0))),
                 {"convert", "--to", "utf-16le", "tr.lng"}, 0);
}

void LngtoolSetOrdinary(benchmark::State& state) {
  RunOnFreshFile(state, Ordinary(static_cast<int>(state.range(0))),
                 {"set", "tr.lng", "S", "key0", "new"}, 0);
}

BENCHMARK(LngtoolUpdateDropStaleDuplicates)->Apply(Sizes);
BENCHMARK(LngtoolCheckLongSection)->Apply(Sizes);
BENCHMARK(LngtoolUpdateLongSection)->Apply(Sizes);
BENCHMARK(LngtoolCheckOrdinary)->Apply(Sizes);
BENCHMARK(LngtoolConvertOrdinary)->Apply(Sizes);
BENCHMARK(LngtoolSetOrdinary)->Apply(Sizes);

}  // namespace
}  // namespace runtimelang::bench
