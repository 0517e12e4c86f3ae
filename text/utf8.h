#pragma once
// UTF-8 sequences one at a time, for the codecs that decode and encode whole texts.

#include <cstddef>
#include <string>
#include <string_view>

namespace runtimelang::text {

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

}  // namespace runtimelang::text
