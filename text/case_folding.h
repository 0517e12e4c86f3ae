#pragma once
// Unicode's simple case folding, by which names in Unicode language files match
// whatever their letter case, in every script that has one.

#include <string>
#include <string_view>

namespace runtimelang::text {

/// The case-folded form of one character (itself when it has no other case).
char32_t FoldCodePoint(char32_t c);

/// `text` with every character folded; unpaired surrogates stay as they are.
std::u16string FoldUnicodeCase(std::u16string_view text);

}  // namespace runtimelang::text
