#pragma once
// The directory the cases read and write in, made once per run and removed at its end,
// with the complete language files of both languages for every n. It lies on the file
// system of the temporary directory (or of LANG_BENCH_DIR), where flushes reach a disk.

#include <filesystem>
#include <string>
#include <vector>

#include "bench/shape.h"

namespace runtimelang::bench {

class Workspace {
 public:
  static Workspace& Instance();

  const std::filesystem::path& directory() const { return directory_; }
  /// The complete language file of `language` for `n` entries, written at the first call.
  std::filesystem::path LanguageFile(int n, Language language,
                                     ToolTipKeys keys = ToolTipKeys::Exception);
  /// The bare name of that file, as the engine is given it (relative to the program);
  /// written at the first call too.
  std::string LanguageFileName(int n, Language language, ToolTipKeys keys = ToolTipKeys::Exception);
  /// A path for a case's own output, removed if it exists.
  std::filesystem::path Scratch(const std::string& name);

  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

 private:
  Workspace();
  ~Workspace();
  std::filesystem::path directory_;
};

/// The entries of a complete language file of `n` entries: the forms' and the free texts.
std::vector<Entry> CompleteEntries(int n, Language language,
                                   ToolTipKeys keys = ToolTipKeys::Exception);

/// The bytes of `path`, whole.
std::string ReadFile(const std::filesystem::path& path);

/// Writes `bytes` into `path`, whole.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

/// Gives `path` a modification time it has not had, so that readers who cache a file by
/// its time (QSettings) read it anew.
void Touch(const std::filesystem::path& path);

}  // namespace runtimelang::bench
