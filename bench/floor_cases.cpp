// The floor: the least any reader or writer of these files must do. Loading reads the
// file once, parses it into hash maps that point into its bytes and looks up every key
// the engine reads; saving builds the same text in memory and writes it once,
// crash-safely: a temporary file, flushed to disk, renamed over the target.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "bench/sizes.h"
#include "bench/workspace.h"

namespace bench {
namespace {

std::string Slurp(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  struct stat status;
  if (fd < 0 || ::fstat(fd, &status) != 0) std::abort();
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got <= 0) std::abort();
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return bytes;
}

using Keys = std::unordered_map<std::string_view, std::string_view>;
using Sections = std::unordered_map<std::string_view, Keys>;

Sections Parse(std::string_view bytes) {
  Sections sections;
  Keys* keys = &sections[""];
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      keys = &sections[line.substr(1, line.find(']') - 1)];
    } else if (const std::size_t equals = line.find('='); equals != line.npos) {
      keys->emplace(line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return sections;
}

void FloorLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Workspace& workspace = Workspace::Instance();
  const std::string files[] = {workspace.LanguageFile(n, Language::A).string(),
                               workspace.LanguageFile(n, Language::B).string()};
  const std::vector<Entry> wanted = Entries(Shape{n}, Language::A);
  std::size_t found = 0;
  int i = 0;
  for (auto _ : state) {
    const std::string bytes = Slurp(files[++i % 2].c_str());
    const Sections sections = Parse(bytes);
    for (const Entry& entry : wanted) {
      const auto section = sections.find(entry.section);
      if (section == sections.end()) continue;
      const auto key = section->second.find(entry.key);
      if (key == section->second.end()) continue;
      benchmark::DoNotOptimize(key->second);
      ++found;
    }
  }
  if (found != wanted.size() * state.iterations()) state.SkipWithError("keys not found");
  CountEntries(state);
}

bool WriteCrashSafely(const std::string& target, std::string_view bytes) {
  const std::string temp = target + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (std::string_view rest = bytes; ok && !rest.empty();) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    ok = written > 0;
    if (ok) rest.remove_prefix(static_cast<std::size_t>(written));
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok && std::rename(temp.c_str(), target.c_str()) == 0;
}

void FloorSave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<Entry> languages[] = {Entries(Shape{n}, Language::A),
                                          Entries(Shape{n}, Language::B)};
  const std::string target = Workspace::Instance().Scratch("floor.lng").string();
  int i = 0;
  for (auto _ : state) {
    const std::string text = FileText(languages[++i % 2]);
    if (!WriteCrashSafely(target, text)) state.SkipWithError("cannot write");
  }
  CountEntries(state);
}

BENCHMARK(FloorLoad)->Apply(Sizes);
BENCHMARK(FloorSave)->Apply(Sizes);

}  // namespace
}  // namespace bench
