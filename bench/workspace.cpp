/*
 * Keeps one directory per process, created when Instance is first called, and fills it on demand:
 * a language file is generated from its entries when first asked for and found on disk afterwards.
 * Scratch hands out paths in the same directory, and the free functions below read, write and
 * re-date files anywhere.
 */
#include "bench/workspace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace runtimelang::bench {

namespace fs = std::filesystem;

Workspace& Workspace::Instance() {
  static Workspace workspace;
  return workspace;
}

Workspace::Workspace() {
  const char* chosen = std::getenv("LANG_BENCH_DIR");
  const fs::path base = chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path();
  // The process id keeps runs that overlap in time out of each other's directory.
  directory_ = base / ("lang-bench-" + std::to_string(::getpid()));
  fs::create_directories(directory_);
}

Workspace::~Workspace() {
  if (std::getenv("LANG_BENCH_KEEP") != nullptr) return;  // to look at what the cases wrote
  // With an error code remove_all reports failure instead of throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(directory_, ignored);
}

std::string Workspace::LanguageFileName(int n, Language language, ToolTipKeys keys) {
  std::string name(keys == ToolTipKeys::Adopted ? "adopted-" : "");
  name += language == Language::A ? "A" : "B";
  name += std::to_string(n);
  name += ".lng";
  const fs::path path = directory_ / name;
  // An existing file is reused as it is, so a case that changes one should work on a copy, as
  // WriteKeyOne does.
  if (!fs::exists(path)) WriteFile(path, FileText(CompleteEntries(n, language, keys)));
  return name;
}

fs::path Workspace::LanguageFile(int n, Language language, ToolTipKeys keys) {
  return directory_ / LanguageFileName(n, language, keys);
}

std::vector<Entry> CompleteEntries(int n, Language language, ToolTipKeys keys) {
  std::vector<Entry> entries = Entries(Shape{n}, language, keys);
  for (Entry& entry : Strings(language)) entries.push_back(std::move(entry));
  return entries;
}

fs::path Workspace::Scratch(const std::string& name) {
  fs::path path = directory_ / name;
  // Removing a missing file is no error, while a leftover one would make a plain copy_file to this
  // path throw.
  fs::remove(path);
  return path;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Touch(const fs::path& path) {
  static long long seconds = 1'000'000'000;
  // Braced initialisers run left to right, so access and modification time get the same new
  // second. The counter is shared by all paths: the first call sets 1'000'000'001, the next
  // 1'000'000'002, whatever file each names.
  const struct timespec times[2] = {{++seconds, 0}, {seconds, 0}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    throw std::runtime_error("cannot touch " + path.string());
  }
}

}  // namespace runtimelang::bench
