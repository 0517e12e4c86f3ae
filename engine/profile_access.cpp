// The engine's five private profile procedures: every entry of a language file is
// read or written through them, inside the batch of the running LoadLang or SaveLang
// when one is open.

#include <cstring>

#include "engine/write_failures.h"
#include "forms/native_path.h"
#include "profile/profile_batch.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {
namespace {

// LoadLang and SaveLang name one file for thousands of entries in a row: its path is
// converted once, not for every entry.
const std::filesystem::path& PathOf(const forms::Text& file) {
  thread_local forms::Text last_file;
  thread_local std::filesystem::path last_path = forms::NativePath(last_file);
  // memcmp: the text comparison of char16_t goes unit by unit, and this runs per entry.
  const bool same = file.size() == last_file.size() &&
                    std::memcmp(file.data(), last_file.data(), file.size() * sizeof(char16_t)) == 0;
  if (!same) {
    std::filesystem::path path = forms::NativePath(file);
    forms::Text name = file;
    last_path = std::move(path);  // moves do not throw: the pair stays matched
    last_file = std::move(name);
  }
  return last_path;
}

}  // namespace

void clsLang::WriteIniValue(const forms::Text& file, const forms::Text& section,
                            const forms::Text& key, const forms::NullableText& value) {
  const std::filesystem::path& path = PathOf(file);
  if (batch_ != nullptr) {
    batch_->Write(path, section, key, value);
  } else {
    // A failure raises nothing; the runtime hears of it.
    profile::WriteError error;
    if (profile::WriteProfileString(path, section, key, value, error) ==
        profile::WriteStatus::Failed) {
      TellWriteFailures(runtime_, {{path, error}});
    }
  }
}

forms::Text clsLang::ReadIniValue(const forms::Text& file, const forms::Text& section,
                                  const forms::Text& key) {
  const std::filesystem::path& path = PathOf(file);
  return batch_ != nullptr ? batch_->Read(path, section, key)
                           : profile::ReadProfileString(path, section, key);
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
