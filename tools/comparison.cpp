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

Translation StateOf(const FileEntry* translation, const FileEntry& original, bool general) {
  if (translation == nullptr) return Translation::Missing;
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

Comparison Compare(const LanguageFile& original, const LanguageFile& translation) {
  Comparison comparison;
  EntryFinder in_translation(translation), in_original(original);
  for (const FileEntry& entry : original.entries()) {
    if (!entry.read || entry.value.empty()) continue;
    const bool general = original.InSection(entry, kGeneralSection);
    const FileEntry* found = in_translation.Find(entry);
    comparison.entries.push_back({&entry, found, StateOf(found, entry, general), general});
  }
  for (const FileEntry& entry : translation.entries()) {
    if (!entry.read || translation.InSection(entry, kGeneralSection) ||
        translation.InSection(entry, kStringsSection)) {
      continue;
    }
    if (in_original.Find(entry) == nullptr) comparison.stale.push_back(&entry);
  }
  return comparison;
}

}  // namespace runtimelang::lngtool
