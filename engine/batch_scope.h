#pragma once
// Keeps one profile batch open for the length of a LoadLang or SaveLang, so that the
// call reads its file once and replaces it at most once, also when an error ends it.
// Every entry of the call names the same file: the scope holds it open, and reads and
// writes of it go straight to it. A file it could not write is reported to the forms runtime.

#include <filesystem>
#include <optional>

#include "engine/write_failures.h"
#include "forms/native_path.h"
#include "profile/profile_batch.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

class clsLang::BatchScope {
 public:
  explicit BatchScope(clsLang& lang) : lang_(lang), outer_(lang.batch_) {
    if (outer_ == nullptr) lang_.batch_ = this;
  }
  ~BatchScope() {
    if (outer_ != nullptr) return;
    lang_.batch_ = nullptr;
    // Each file that could not be written is reported to the runtime; nothing is raised.
    static_cast<void>(
        batch_.Commit([this](const std::filesystem::path& file, const profile::Error& why) {
          ReportWriteFailure(lang_.runtime_, file, why);
        }));
  }

  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

  profile::ProfileBatch& batch() { return batch_; }
  profile::Result<void> Open(const std::filesystem::path& file) { return batch_.Open(file); }
  std::u16string LookupForm(const std::filesystem::path& file, std::u16string_view name) {
    return batch_.LookupForm(file, name);
  }

  forms::Text Read(const forms::Text& file, const forms::Text& section, const forms::Text& key) {
    return Opened(file).Read(section, key);
  }
  void Write(const forms::Text& file, const forms::Text& section, const forms::Text& key,
             const forms::NullableText& value) {
    Opened(file).Write(section, key, value);
  }

 private:
  profile::ProfileBatch::File& Opened(const forms::Text& file) {
    if (!opened_ || file != opened_name_) {
      opened_.emplace(batch_.FileOf(forms::NativePath(file)));
      opened_name_ = file;
    }
    return *opened_;
  }

  clsLang& lang_;
  BatchScope* outer_;
  profile::ProfileBatch batch_;
  forms::Text opened_name_;
  std::optional<profile::ProfileBatch::File> opened_;
};

}  // namespace runtimelang::engine
