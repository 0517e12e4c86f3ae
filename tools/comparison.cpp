#include "tools/comparison.h"

#include "text/code_points.h"

namespace runtimelang::lngtool {
namespace {

// ASCII letters and whatever lies beyond Latin-1's symbols, but for the blocks of
// punctuation, symbols and CJK punctuation.
bool IsLetterLike(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= U'a' && (c | 0x20) <= U'z';
  if (c < 0xC0) return false;
  return !(c >= 0x2000 && c < 0x2C00) && !(c >= 0x3000 && c < 0x3040);
}

Translation StateOf(const std::optional<FileEntry>& translation, const FileEntry& original,
                    bool general) {
  if (!translation) return Translation::Missing;
  if (translation->value.empty()) return Translation::Empty;
  if (!general && translation->value == original.value && HasTextToTranslate(original.value)) {
    return Translation::Untranslated;
  }
  return Translation::Translated;
}

}  // namespace

bool HasTextToTranslate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (IsLetterLike(text::NextCodePoint(text, i))) return true;
  }
  return false;
}

void ForEachPair(const LanguageFile& original, const LanguageFile& translation,
                 const std::function<void(const TemplateEntry&)>& visit) {
  EntryFinder in_translation(translation);
  original.ForEachEntry([&](const FileEntry& entry) {
    if (!entry.read || entry.value.empty()) return;
    const bool general = original.InGeneral(entry);
    const std::optional<FileEntry> found = in_translation.Find(entry);
    visit({entry, found, StateOf(found, entry, general), general});
  });
}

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
