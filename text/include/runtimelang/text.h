#pragma once
// Texts of the forms runtime: UTF-16 throughout; a nullable text where the runtime
// can answer "no text at all" (the input box on Cancel), which differs from "".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace runtimelang::text {

using Text = std::u16string;
using TextView = std::u16string_view;
using NullableText = std::optional<std::u16string>;

/// Equal but for the letter case of ASCII letters: how the runtime matches
/// property and method names.
bool EqualsIgnoringAsciiCase(TextView a, TextView b);

/// The lower-case form of `c` for the letters of Latin, Latin-1, Latin Extended-A,
/// Greek and Cyrillic; every other unit unchanged. Names of files, sections and keys
/// are compared through it.
char16_t FoldCase(char16_t c);

/// The code point of the well-formed UTF-8 sequence at `i` of `bytes` and its length;
/// length 0 where none starts there (a stray byte, overlong, a surrogate, beyond
/// U+10FFFF, cut short).
struct Utf8Sequence {
  char32_t c;
  std::size_t length;
};
Utf8Sequence Utf8SequenceAt(std::string_view bytes, std::size_t i);

/// Appends the UTF-8 bytes of the code point `c`.
void AppendUtf8(std::string& out, char32_t c);

/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(TextView text);
/// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
Text FromUtf8(std::string_view bytes);

}  // namespace runtimelang::text
