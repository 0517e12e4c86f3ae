#include "messages/text_to_translate.h"

#include "text/code_points.h"
#include "text/letter_case.h"

namespace runtimelang::messages {
namespace {

// ASCII letters and whatever lies beyond Latin-1's symbols, but for the blocks of
// punctuation, symbols and CJK punctuation.
bool IsLetterLike(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= U'a' && (c | 0x20) <= U'z';
  if (c < 0xC0) return false;
  return !(c >= 0x2000 && c < 0x2C00) && !(c >= 0x3000 && c < 0x3040);
}

bool EndsWithIgnoringAsciiCase(std::u16string_view key, std::u16string_view ending) {
  return key.size() >= ending.size() &&
         text::EqualsIgnoringAsciiCase(key.substr(key.size() - ending.size()), ending);
}

}  // namespace

bool HasTextToTranslate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (IsLetterLike(text::NextCodePoint(text, i))) return true;
  }
  return false;
}

bool UsuallyKeptInTranslation(std::u16string_view key) {
  return EndsWithIgnoringAsciiCase(key, u".Shortcut") ||
         EndsWithIgnoringAsciiCase(key, u".InputMask");
}

}  // namespace runtimelang::messages
