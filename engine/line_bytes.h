#pragma once
// ParseLine of profile_line.h carried out on a line's bytes, for the encodings in which
// every character the syntax knows (blanks, "[", "]", "=", NUL) is the one byte of its
// ASCII code and no other character's bytes hold such a byte: Windows-1251 and UTF-8.
// A line is parsed where it lies, without decoding it.

#include <cstring>
#include <string_view>

#include "engine/profile_line.h"

namespace engine {

/// A line's parts as views of its bytes.
struct LineBytes {
  LineKind kind = LineKind::Other;
  std::string_view name;   // the section of a header, the key of an entry; trimmed
  std::string_view value;  // of an entry: trimmed, quotes and length untouched
};

inline bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

inline std::string_view TrimBlankBytes(std::string_view bytes) {
  while (!bytes.empty() && IsBlankByte(bytes.front())) bytes.remove_prefix(1);
  while (!bytes.empty() && IsBlankByte(bytes.back())) bytes.remove_suffix(1);
  return bytes;
}

/// The bytes before the first `c` in `bytes`, all of them when there is none.
inline std::string_view BytesBefore(std::string_view bytes, char c) {
  if (bytes.empty()) return bytes;  // memchr wants a pointer even for no bytes
  const void* found = std::memchr(bytes.data(), c, bytes.size());
  return found == nullptr ? bytes : bytes.substr(0, static_cast<const char*>(found) - bytes.data());
}

/// `content`: a line without its line end.
inline LineBytes ParseLineBytes(std::string_view content) {
  content = BytesBefore(content, '\0');
  std::size_t open = 0;
  while (open < content.size() && IsBlankByte(content[open])) ++open;
  if (open < content.size() && content[open] == '[') {
    const std::size_t close = content.rfind(']');
    if (close != std::string_view::npos) {
      return {LineKind::Header, TrimBlankBytes(content.substr(open + 1, close - open - 1)), {}};
    }
  }
  const std::string_view key = BytesBefore(content, '=');
  if (key.size() == content.size()) return {};
  return {LineKind::Entry, TrimBlankBytes(key), TrimBlankBytes(content.substr(key.size() + 1))};
}

}  // namespace engine
