#pragma once
// Section and key names as a profile file compares them, taken from its lines' bytes:
// the hash of a name's folded form and whether names match, with no name decoded
// through the codec or folded into a new string where the encoding lets it fold unit by
// unit (Windows-1251 always, UTF-8 and UTF-16 for ASCII names). Hashes are of the
// folded text, so that a name in a line and a name a caller asks for hash alike.

#include <cstdint>
#include <string>
#include <string_view>

#include "profile/name_hash.h"
#include "profile/profile_codec.h"
#include "profile/profile_line.h"
#include "profile/unicode_codecs.h"

namespace runtimelang::profile {

class LineNames {
 public:
  explicit LineNames(const ProfileCodec& codec);

  /// A requested section or key name as lookups take it: trimmed, as the file would
  /// store it, folded, except that ASCII letters may keep their case (Hash and Is fold
  /// them as they go, so that an ASCII name needs no copy). Either a view of `text` or
  /// of a buffer of the thread's, valid until the next call.
  std::u16string_view Wanted(std::u16string_view text) const;
  /// The form under which this file looks a name up (ProfileFile::LookupForm).
  std::u16string Folded(std::u16string_view text) const;

  /// The hash of a name Wanted answered.
  static std::uint64_t Hash(std::u16string_view wanted);
  /// The hash of the folded form of `name`, a trimmed name in a line's bytes; equal to
  /// the hash of what Wanted answers for the same name.
  std::uint64_t HashOf(std::string_view name) const;
  /// Whether `name`, a trimmed name in a line's bytes, is the name Wanted answered.
  bool Is(std::string_view name, std::u16string_view wanted) const;
  /// Whether two names in lines' bytes fold alike.
  bool Same(std::string_view a, std::string_view b) const;

  /// The folded unit of each byte, for hashing names as NameHash of their folded units
  /// a byte at a time; 0 for a byte that folds only with the bytes around it (UTF-8
  /// beyond ASCII). Null where names do not fold bytewise (UTF-16).
  const char16_t* ByteFolding() const;

 private:
  enum class Way { ByteTable, AsciiBytes, AsciiUnits };  // AsciiUnits: UTF-16

  // The folded form of `name` in `buffer`, decoded.
  const std::u16string& FoldDecoded(std::string_view name, std::u16string& buffer) const;
  // A name of a file that folds ASCII alone (UTF-8, UTF-16) as units: how many, the
  // unit at `i`, whether all are ASCII.
  std::size_t Units(std::string_view name) const;
  char16_t UnitOf(std::string_view name, std::size_t i) const;
  bool IsAsciiName(std::string_view name) const;

  const ProfileCodec* codec_;
  NameFolding folding_;
  Way way_;
  const char16_t* table_;    // Windows-1251: the folded character of every byte
  const Utf16Codec* utf16_;  // of a UTF-16 file
};

/// Gives a buffer of the thread's back to the heap when a huge name or line grew it, so
/// that it is not held for the thread's life.
void LetGo(std::u16string& buffer);

}  // namespace runtimelang::profile
