#pragma once
// Section and key names as a profile file compares them, taken from its lines' bytes:
// the hash of a name's folded form and whether names match, with no name decoded or
// copied where the encoding allows folding it byte by byte (Windows-1251 always, UTF-8
// for ASCII names). Hashes are of the folded text, so that a name in a line and a name
// a caller asks for hash alike.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/profile_codec.h"
#include "engine/profile_line.h"

namespace engine {

class LineNames {
 public:
  explicit LineNames(const ProfileCodec& codec);

  /// The form under which a requested section or key name is looked up: trimmed, as the
  /// file would store it, folded. In a buffer of the thread's, valid until the next call.
  const std::u16string& Folded(std::u16string_view text) const;

  /// The hash of a folded name.
  static std::uint64_t Hash(std::u16string_view folded);
  /// The hash of the folded form of `name`, a trimmed name in a line's bytes.
  std::uint64_t HashOf(std::string_view name) const;
  /// Whether `name`, a trimmed name in a line's bytes, folds to `folded`.
  bool Is(std::string_view name, std::u16string_view folded) const;
  /// Whether two names in lines' bytes fold alike.
  bool Same(std::string_view a, std::string_view b) const;

  NameFolding folding() const { return folding_; }

 private:
  enum class Way { ByteTable, AsciiBytes, Decoded };

  // The folded form of `name` in `buffer`, decoded.
  const std::u16string& FoldDecoded(std::string_view name, std::u16string& buffer) const;

  const ProfileCodec* codec_;
  NameFolding folding_;
  Way way_;
  const char16_t* table_;  // Windows-1251: the folded character of every byte
};

}  // namespace engine
