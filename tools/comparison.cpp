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

Translation StateOf(const profile::ProfileEntry* translation, const profile::ProfileEntry& original,
                    bool general) {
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
  for (const profile::ProfileEntry& entry : original.entries()) {
    if (!entry.read || entry.value.empty()) continue;
    const bool general = original.SameSection(entry.section, kGeneralSection);
    const profile::ProfileEntry* found = translation.Find(entry.section, entry.key);
    comparison.entries.push_back({&entry, found, StateOf(found, entry, general), general});
  }
  for (const profile::ProfileEntry& entry : translation.entries()) {
    if (!entry.read || translation.SameSection(entry.section, kGeneralSection) ||
        translation.SameSection(entry.section, kStringsSection)) {
      continue;
    }
    if (original.Find(entry.section, entry.key) == nullptr) comparison.stale.push_back(&entry);
  }
  return comparison;
}

}  // namespace runtimelang::lngtool
