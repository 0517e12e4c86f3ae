#pragma once
// A translation against its template, entry by entry: what check, stats and update
// all start from.
//
// Every entry of the template that has a text is translated (the file gives it another
// text), untranslated (the same text), empty or missing. [General] is compared for
// presence only: the language's name and translator may well equal the template's.
// An entry of the file that the template lacks is stale, but in [General] and
// [Strings], whose entries the template need not list.

#include <string_view>
#include <vector>

#include "profile/profile_file.h"
#include "tools/language_file.h"

namespace runtimelang::lngtool {

enum class Translation { Translated, Untranslated, Empty, Missing };

struct TemplateEntry {
  const FileEntry* original;     // in the template
  const FileEntry* translation;  // in the file; null when missing
  Translation state;
  bool general;  // of [General]
};

struct Comparison {
  std::vector<TemplateEntry> entries;   // in the template's order
  std::vector<const FileEntry*> stale;  // in the file's order
};

Comparison Compare(const LanguageFile& original, const LanguageFile& translation);

/// Whether a text has letters, so that the same text in a translation is suspect:
/// "-" or "..." is no text to translate.
bool HasTextToTranslate(std::u16string_view text);

}  // namespace runtimelang::lngtool
