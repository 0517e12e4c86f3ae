// The engine's five private profile procedures: every entry of a language file is
// read or written through them, inside the batch of the running LoadLang or SaveLang
// when one is open.

#include "engine/clsLang.h"
#include "engine/profile_batch.h"
#include "forms/native_path.h"

namespace engine {

void clsLang::WriteIniValue(const forms::Text& file, const forms::Text& section,
                            const forms::Text& key, const forms::NullableText& value) {
  const auto path = forms::NativePath(file);
  if (batch_ != nullptr) {
    batch_->Write(path, section, key, value);
  } else {
    WriteProfileString(path, section, key, value);  // failures go unnoticed, by design
  }
}

forms::Text clsLang::ReadIniValue(const forms::Text& file, const forms::Text& section,
                                  const forms::Text& key) {
  const auto path = forms::NativePath(file);
  return batch_ != nullptr ? batch_->Read(path, section, key)
                           : ReadProfileString(path, section, key);
}

forms::Text clsLang::AppRelativePath(const forms::Text& name) {
  forms::Text path = runtime_.AppPath();
  if (path.empty() || path.back() != u'\\') path += u'\\';
  return path + name;
}

forms::Text clsLang::ReadKey(const forms::Text& section, const forms::Text& key,
                             const forms::Text& file) {
  return ReadIniValue(file, section, key);
}

void clsLang::WriteKey(const forms::Text& section, const forms::Text& key,
                       const forms::NullableText& value, const forms::Text& file) {
  WriteIniValue(file, section, key, value);
}

}  // namespace engine
