#pragma once
// ParseLine of profile_line.h carried out on a line's bytes, for the encodings in which
// every character the syntax knows (blanks, "[", "]", "=", NUL) is the one byte of its
// ASCII code and no other character's bytes hold such a byte: Windows-1251 and UTF-8.
// A line is parsed where it lies, without decoding it.

#include <string_view>

#include "profile/profile_line.h"

namespace runtimelang::profile {

/// A line's parts as views of its bytes.
using LineBytes = LineParts<char>;

/// The bytes before the first `c` in `bytes`, all of them when there is none.
inline std::string_view BytesBefore(std::string_view bytes, char c) {
  return bytes.substr(0, bytes.find(c));
}

/// `content`: a line without its line end.
inline LineBytes ParseLineBytes(std::string_view content) { return ParseLineOf(content); }

}  // namespace runtimelang::profile
