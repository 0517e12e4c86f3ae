/*
 * Walks the entries of one language file and looks each up in the other through an EntryFinder
 * made once per pass. ForEachPair goes from the template to the translation and has StateOf class
 * each pair; ForEachStale goes the other way and passes on what IsStale accepts. Both hand results
 * straight to the visitor and collect nothing.
 */
#include "tools/comparison.h"

#include "messages/text_to_translate.h"
#include "text/letter_case.h"

namespace runtimelang::lngtool {
namespace {

Translation StateOf(const std::optional<FileEntry>& translation, const FileEntry& original,
                    bool general) {
  // Must come first, as the later tests dereference `translation`.
  if (!translation) return Translation::Missing;
  if (translation->value.empty()) return Translation::Empty;
  if (general) {
    return text::EqualsIgnoringAsciiCase(original.key, u"language") &&
                   translation->value == original.value
               ? Translation::Untranslated
               : Translation::Translated;
  }
  if (translation->value == original.value && messages::HasTextToTranslate(original.value) &&
      !messages::UsuallyKeptInTranslation(original.key)) {
    return Translation::Untranslated;
  }
  return Translation::Translated;
}

}  // namespace

void ForEachPair(const LanguageFile& original, const LanguageFile& translation,
                 const std::function<void(const TemplateEntry&)>& visit) {
  EntryFinder in_translation(translation);
  original.ForEachEntry([&](const FileEntry& entry) {
    if (!entry.read || entry.value.empty()) return;
    const bool general = original.InGeneral(entry);
    const std::optional<FileEntry> found = in_translation.Find(entry);
    // The TemplateEntry refers to `entry` and the local `found`, so a visitor must copy whatever
    // it keeps after it returns.
    visit({entry, found, StateOf(found, entry, general), general});
  });
}

// The lookup stands last, so entries ruled out by the cheaper tests never reach it.
bool IsStale(const LanguageFile& translation, const FileEntry& entry, EntryFinder& in_original) {
  return entry.read && !translation.InGeneral(entry) && !translation.InStrings(entry) &&
         !in_original.Find(entry);
}

void ForEachStale(const LanguageFile& original, const LanguageFile& translation,
                  const std::function<void(const FileEntry&)>& visit) {
  EntryFinder in_original(original);
  translation.ForEachEntry([&](const FileEntry& entry) {
    if (IsStale(translation, entry, in_original)) visit(entry);
  });
}

}  // namespace runtimelang::lngtool
