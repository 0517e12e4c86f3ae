#pragma once
// Keeps one profile batch open for the length of a LoadLang or SaveLang, so that the
// call reads its file once and replaces it at most once, also when an error ends it.
// The scope holds the pass's file: the pass names it by the scope's own text
// (`file()`), and those reads and writes go straight to it. Any other name, as a handler
// that the pass triggered may give, is found in the batch by its path. A file the batch
// could not write is reported to the forms runtime.

#include <filesystem>

#include "engine/write_failures.h"
#include "forms/native_path.h"
#include "profile/profile_batch.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

class clsLang::BatchScope {
 public:
  /// The scope of a pass over `file`, the path as the engine names it. Passes run one
  /// at a time (clsLang::Run), so no other scope is open.
  BatchScope(clsLang& lang, const forms::Text& file)
      : lang_(lang),
        file_(file),
        native_(forms::NativePath(file)),
        opened_(batch_.FileOf(native_)) {
    lang_.batch_ = this;
  }
  ~BatchScope() {
    lang_.batch_ = nullptr;
    // Each file that could not be written is reported to the runtime; nothing is raised.
    static_cast<void>(
        batch_.Commit([this](const std::filesystem::path& path, const profile::Error& why) {
          ReportWriteFailure(lang_.runtime_, path, why);
        }));
  }

  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

  profile::ProfileBatch& batch() { return batch_; }
  /// The pass's file as the engine names it, and as the file system does.
  const forms::Text& file() const { return file_; }
  const std::filesystem::path& native() const { return native_; }

  /// Reads the pass's file; the reason when there is none to read.
  profile::Result<void> Open() { return batch_.Open(native_); }

  forms::Text Read(const forms::Text& file, const forms::Text& section, const forms::Text& key) {
    if (&file == &file_) return opened_.Read(section, key);
    return batch_.Read(forms::NativePath(file), section, key);
  }
  void Write(const forms::Text& file, const forms::Text& section, const forms::Text& key,
             const forms::NullableText& value) {
    if (&file == &file_) {
      opened_.Write(section, key, value);
    } else {
      batch_.Write(forms::NativePath(file), section, key, value);
    }
  }

 private:
  clsLang& lang_;
  const forms::Text file_;
  const std::filesystem::path native_;
  profile::ProfileBatch batch_;
  profile::ProfileBatch::File opened_;
};

}  // namespace runtimelang::engine
