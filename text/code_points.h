#pragma once
// Characters of UTF-16 text: a surrogate pair is one character, an unpaired surrogate
// one character of its own.

#include <cstddef>
#include <string>
#include <string_view>

namespace runtimelang::text {

inline bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c < 0xDC00; }
inline bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c < 0xE000; }
inline bool IsSurrogate(char32_t c) { return c >= 0xD800 && c < 0xE000; }

/// The character at `i`, advancing `i` past it.
inline char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  const char32_t c = text[i++];
  if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i])) {
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return c;
}

inline void AppendCodePoint(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text += static_cast<char16_t>(c);
  } else {
    text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
}

inline std::size_t CountCharacters(std::u16string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
  return count;
}

/// The first `count` characters of `text`, never half a surrogate pair.
inline std::u16string_view FirstCharacters(std::u16string_view text, std::size_t count) {
  if (text.size() <= count) return text;  // never more characters than units
  std::size_t i = 0;
  for (std::size_t taken = 0; taken < count && i < text.size(); ++taken) NextCodePoint(text, i);
  return text.substr(0, i);
}

}  // namespace runtimelang::text
