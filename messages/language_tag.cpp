// Which language a file is in: its Locale entry is checked here, and a file without one
// is known by its name, through ICU's names of the languages.

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstring>

#include "messages/icu_text.h"
#include <runtimelang/message_format.h>

namespace runtimelang::messages {
namespace {

bool IsIsoLanguage(const char* language) {
  for (const char* const* code = icu::Locale::getISOLanguages(); *code != nullptr; ++code) {
    if (std::strcmp(*code, language) == 0) return true;
  }
  return false;
}

// The file name without its directory ("/" or "\" before it) and its last extension.
std::u16string_view StemOf(std::u16string_view file_name) {
  const std::size_t slash = file_name.find_last_of(u"/\\");
  if (slash != std::u16string_view::npos) file_name.remove_prefix(slash + 1);
  const std::size_t dot = file_name.rfind(u'.');
  if (dot != std::u16string_view::npos && dot > 0) file_name = file_name.substr(0, dot);
  return file_name;
}

// The stem as a tag, when it is one: "pt_BR" is taken as "pt-BR".
std::string TagOfStem(std::u16string_view stem) {
  std::string tag;
  for (const char16_t unit : stem) {
    if (unit > 0x7F) return {};
    tag += unit == u'_' ? '-' : static_cast<char>(unit);
  }
  if (!IsKnownLanguageTag(tag)) return {};
  UErrorCode status = U_ZERO_ERROR;
  const std::string canonical = LocaleOf(tag).toLanguageTag<std::string>(status);
  return U_FAILURE(status) ? std::string() : canonical;
}

}  // namespace

bool IsKnownLanguageTag(std::string_view tag) {
  if (tag.empty()) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = LocaleOf(tag);
  const std::string again = locale.toLanguageTag<std::string>(status);
  if (U_FAILURE(status) || !IsIsoLanguage(locale.getLanguage())) return false;
  // ICU ignores an ill-formed tail of a tag; a tag must read whole, in any letter case.
  const auto lower = [](std::string_view from) {
    std::string to(from);
    for (char& c : to) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return to;
  };
  return lower(again) == lower(tag);
}

std::string LanguageTagOfFileName(std::u16string_view file_name) {
  const std::u16string_view stem = StemOf(file_name);
  if (stem.empty()) return {};
  if (std::string tag = TagOfStem(stem); !tag.empty()) return tag;
  const icu::UnicodeString wanted = ToIcu(stem);
  // English names first ("German"), then each language's own ("Deutsch").
  for (const bool own : {false, true}) {
    for (const char* const* code = icu::Locale::getISOLanguages(); *code != nullptr; ++code) {
      const icu::Locale language(*code);
      icu::UnicodeString name;
      language.getDisplayLanguage(own ? language : icu::Locale::getEnglish(), name);
      if (name.caseCompare(wanted, U_FOLD_CASE_DEFAULT) == 0) return *code;
    }
  }
  return {};
}

}  // namespace runtimelang::messages
