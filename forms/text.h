#pragma once
// Texts of the forms runtime: UTF-16 throughout; a nullable text where the runtime
// can answer "no text at all" (the input box on Cancel), which differs from "".

#include <optional>
#include <string>
#include <string_view>

namespace forms {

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

/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(TextView text);
/// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
Text FromUtf8(std::string_view bytes);

}  // namespace forms
