#pragma once
// A translation against its template, entry by entry: what check, stats and update
// all start from.
//
// Every entry of the template that has a text is translated (the file gives it another
// text), untranslated (the same text, where it has letters and is not a shortcut or an
// input mask: messages/text_to_translate.h), empty or missing. Of [General], only the
// language's name is compared: the translator may well be the template's.
// An entry of the file that the template lacks is stale, but in [General] and
// [Strings], whose entries the template need not list.
//
// The pairs are handed over one at a time rather than kept, so that comparing large
// files costs little beyond the files themselves.

#include <functional>
#include <optional>
#include <string_view>

#include "tools/language_file.h"

namespace runtimelang::lngtool {

enum class Translation { Translated, Untranslated, Empty, Missing };

struct TemplateEntry {
  const FileEntry& original;                    // in the template
  const std::optional<FileEntry>& translation;  // in the file; nullopt when missing
  Translation state;
  bool general;  // of [General]
};

/// Each entry of `original` that has a text, in the template's order, with its
/// translation.
void ForEachPair(const LanguageFile& original, const LanguageFile& translation,
                 const std::function<void(const TemplateEntry&)>& visit);

/// Whether `entry`, one of the translation's, is stale; `in_original` looks into the
/// template.
bool IsStale(const LanguageFile& translation, const FileEntry& entry, EntryFinder& in_original);

/// Each stale entry of `translation`, in the file's order.
void ForEachStale(const LanguageFile& original, const LanguageFile& translation,
                  const std::function<void(const FileEntry&)>& visit);

}  // namespace runtimelang::lngtool
