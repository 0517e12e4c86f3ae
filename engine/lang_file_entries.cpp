// One entry of a language file read or written at a time, for tools inside a running
// program, through the same store as the engine's passes.

#include <unordered_map>

#include "forms/native_path.h"
#include "profile/file_system.h"
#include "profile/profile_batch.h"
#include "profile/profile_file.h"
#include "text/code_points.h"
#include <runtimelang/lang_entries.h>

namespace runtimelang::engine {
namespace {

// Why no text written into a file in `encoding` would read back as `value`; "" when
// one does. The store writes line breaks and blanks at the ends so that they read back.
std::string WhyNotStorable(forms::TextView value, profile::TextEncoding encoding) {
  const std::size_t length = text::CountCharacters(value);
  if (encoding == profile::TextEncoding::Windows1251 && length > profile::kMaxValueLength) {
    return "the text is " + std::to_string(length) + " characters long, and a read keeps only " +
           std::to_string(profile::kMaxValueLength);
  }
  return "";
}

// What a read of `section` and `key` of `file` returns; nullopt when it has no such entry.
std::optional<forms::Text> ValueIn(const profile::ProfileFile& file, forms::TextView section,
                                   forms::TextView key) {
  const forms::Text lookup = file.LookupForm(section) + u'\n' + file.LookupForm(key);
  std::optional<forms::Text> value;
  file.ForEachEntry([&](const profile::ProfileEntryView& entry) {
    if (!value && entry.read &&
        file.LookupForm(entry.section) + u'\n' + file.LookupForm(entry.key) == lookup) {
      value = forms::Text(entry.value);
    }
  });
  return value;
}

std::string Quoted(const forms::NullableText& text) {
  return text ? "\"" + text::ToUtf8(*text) + "\"" : std::string("no such entry");
}

}  // namespace

class LangFileEntries::Values {
 public:
  explicit Values(profile::ProfileFile file) : file_(std::move(file)) {
    file_.ForEachEntry([&](const profile::ProfileEntryView& entry) {
      if (entry.read) values_.emplace(LookupKey(entry.section, entry.key), entry.value);
    });
  }

  std::optional<forms::Text> Find(forms::TextView section, forms::TextView key) const {
    const auto found = values_.find(LookupKey(section, key));
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

 private:
  forms::Text LookupKey(forms::TextView section, forms::TextView key) const {
    return file_.LookupForm(section) + u'\n' + file_.LookupForm(key);
  }

  profile::ProfileFile file_;
  std::unordered_map<forms::Text, forms::Text> values_;
};

LangFileEntries::LangFileEntries(std::unique_ptr<Values> values) : values_(std::move(values)) {}
LangFileEntries::LangFileEntries(LangFileEntries&&) noexcept = default;
LangFileEntries& LangFileEntries::operator=(LangFileEntries&&) noexcept = default;
LangFileEntries::~LangFileEntries() = default;

LangFileEntries LangFileEntries::Read(const forms::Text& lang_file) {
  profile::ProfileFile file;  // a file that cannot be read holds no entries
  if (!lang_file.empty()) {
    profile::Result<std::string> bytes = profile::ReadFileBytes(forms::NativePath(lang_file));
    if (bytes) file = profile::ProfileFile::Parse(std::move(*bytes));
  }
  return LangFileEntries(std::make_unique<Values>(std::move(file)));
}

std::optional<forms::Text> LangFileEntries::Find(forms::TextView section,
                                                 forms::TextView key) const {
  return values_->Find(section, key);
}

std::string WriteLangEntry(const forms::Text& lang_file, forms::TextView section,
                           forms::TextView key, const forms::NullableText& value) {
  return ReplaceLangEntry(lang_file, section, key, std::nullopt, value);
}

std::string ReplaceLangEntry(const forms::Text& lang_file, forms::TextView section,
                             forms::TextView key,
                             const std::optional<forms::NullableText>& expected,
                             const forms::NullableText& value, forms::NullableText* before) {
  if (lang_file.empty()) return "no language file is in use";
  // Under the file's write lock, from its bytes as they are then: a writer beside this
  // one (lngtool, the program's SaveLang) loses nothing, nor does this one.
  std::string why;
  const profile::Result<profile::WriteStatus> replaced = profile::UpdateFile(
      forms::NativePath(lang_file),
      [&](const std::optional<std::string>& bytes) -> std::optional<std::string> {
        profile::ProfileFile changed =
            bytes ? profile::ProfileFile::Parse(*bytes) : profile::ProfileFile();
        const forms::NullableText current = ValueIn(changed, section, key);
        if (before != nullptr) *before = current;
        if (expected && current != *expected) {
          why = "the entry was changed meanwhile: it holds " + Quoted(current) + ", not " +
                Quoted(*expected);
          return std::nullopt;
        }
        if (value) {
          why = WhyNotStorable(*value, changed.Encoding());
          if (!why.empty()) return std::nullopt;
        }
        const profile::Result<bool> written = changed.Write(section, key, value);
        if (!written) {
          why = written.error().Message();
          return std::nullopt;
        }
        // Windows-1251 holds "?" for a character it lacks: a text that would not read
        // back as typed is not written.
        if (value && changed.Read(section, key) != *value) {
          why =
              "the file's encoding cannot hold every character of the text (it would read "
              "back as \"" +
              text::ToUtf8(changed.Read(section, key)) + "\")";
          return std::nullopt;
        }
        return changed.Bytes();
      });
  if (!replaced) return replaced.error().Message();
  return why;
}

}  // namespace runtimelang::engine
