#pragma once
// The lines of a Windows-1251 or UTF-8 file one by one, each with what ParseLineBytes
// finds in it and, for an entry, its key's hash as LineNames::HashOf makes it: in one
// pass over the key's bytes, which parsing a whole file otherwise passes three times
// (for its end, for the "=" and for the hash).

#include <cstdint>
#include <string_view>

#include "profile/line_bytes.h"
#include "profile/name_hash.h"
#include "profile/profile_codec.h"

namespace runtimelang::profile {

struct ParsedByteLine {
  RawLine raw;
  LineKind kind = LineKind::Other;
  std::string_view name;  // as ParseLineBytes finds it
  std::uint64_t key_hash = 0;
  bool hashed = false;  // whether key_hash holds the entry key's hash
};

class ByteLineParser {
 public:
  /// `folding`: LineNames::ByteFolding of the file's encoding.
  ByteLineParser(std::string_view bytes, const char16_t* folding);

  /// The next line into `line`; false after the last one.
  bool Next(ParsedByteLine& line);

 private:
  // Where the line that starts at start_ ends: the bytes before its line end, and
  // where the next line starts. The line's CR or LF is at or after `from`.
  void EndLine(std::size_t from, std::size_t& content_end, std::size_t& next);
  void FindLineFeed();

  std::string_view bytes_;
  const char16_t* folding_;
  std::size_t start_ = 0;
  std::size_t line_feed_ = 0;  // of the first LF at or after start_, or the size
};

}  // namespace runtimelang::profile
