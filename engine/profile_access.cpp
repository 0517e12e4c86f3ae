// The engine's five private profile procedures: every entry of a language file is
// read or written through them, inside the batch of the running LoadLang or SaveLang
// when one is open.

#include "engine/batch_scope.h"
#include "engine/write_failures.h"
#include "forms/native_path.h"
#include "profile/profile_batch.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

void clsLang::WriteIniValue(const forms::Text& file, const forms::Text& section,
                            const forms::Text& key, const forms::NullableText& value) {
  if (batch_ != nullptr) {
    batch_->Write(file, section, key, value);
  } else {
    const std::filesystem::path path = forms::NativePath(file);
    // A failure raises nothing; it is reported to the runtime.
    const profile::Result<profile::WriteStatus> written =
        profile::WriteProfileString(path, section, key, value);
    if (!written) ReportWriteFailure(runtime_, path, written.error());
  }
}

forms::Text clsLang::ReadIniValue(const forms::Text& file, const forms::Text& section,
                                  const forms::Text& key) {
  return batch_ != nullptr ? batch_->Read(file, section, key)
                           : profile::ReadProfileString(forms::NativePath(file), section, key);
}

forms::Text clsLang::AppRelativePath(const forms::Text& name) {
  return forms::AppRelativePath(runtime_.AppPath(), name);
}

forms::Text clsLang::ReadKey(const forms::Text& section, const forms::Text& key,
                             const forms::Text& file) {
  return ReadIniValue(file, section, key);
}

void clsLang::WriteKey(const forms::Text& section, const forms::Text& key,
                       const forms::NullableText& value, const forms::Text& file) {
  WriteIniValue(file, section, key, value);
}

}  // namespace runtimelang::engine
