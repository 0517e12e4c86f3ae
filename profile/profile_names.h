#pragma once
// How the store finds a section or key by its name: through the name's lookup form
// (trimmed, as the file's encoding stores it, letter case folded), compared with and
// hashed from the names of a file's lines unit by unit. Nearly every name is ASCII, and
// an ASCII name is used as it is: its ASCII letters are folded as it is compared, which
// leaves a lookup form as it is, so that no form is made for it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "profile/profile_codec.h"
#include "profile/profile_line.h"

namespace runtimelang::profile {

/// The form under which a file in `codec`'s encoding looks a name up: two names find
/// the same section (or key of a section) exactly when their forms are equal.
std::u16string LookupFormOf(const ProfileCodec& codec, std::u16string_view name);

inline char16_t AsciiFolded(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

/// A requested name as lookups take it: its lookup form but for the letter case of
/// ASCII letters, which comparisons and hashes fold.
class LookupName {
 public:
  LookupName(const ProfileCodec& codec, std::u16string_view name);
  LookupName(const LookupName&) = delete;
  LookupName& operator=(const LookupName&) = delete;

  std::u16string_view Units() const { return ascii_ ? request_ : std::u16string_view(form_); }

 private:
  bool ascii_;
  std::u16string_view request_;  // trimmed, when it is ASCII
  std::u16string form_;          // else its lookup form
};

/// The folded form of a byte of Windows-1251.
char16_t FoldedWindows1251Byte(unsigned char byte);

/// The folded form of one unit of a name that folds unit by unit (FoldsByUnit).
template <class Char>
char16_t FoldedUnit(bool windows1251, Char c) {
  const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
  if (unit < 0x80) return AsciiFolded(static_cast<char16_t>(unit));
  // Beyond ASCII only the bytes of Windows-1251 fold one by one.
  return windows1251 && std::is_same_v<Char, char>
             ? FoldedWindows1251Byte(static_cast<unsigned char>(unit))
             : static_cast<char16_t>(unit);
}

template <class Char>
bool IsAscii(std::basic_string_view<Char> text) {
  for (const Char c : text) {
    if (static_cast<std::make_unsigned_t<Char>>(c) >= 0x80) return false;
  }
  return true;
}

/// Whether a name of a line folds unit by unit: ASCII in every encoding, any name of a
/// Windows-1251 file, whose bytes the runtime's folding takes one by one.
template <class Char>
bool FoldsByUnit(bool windows1251, std::basic_string_view<Char> name) {
  return (std::is_same_v<Char, char> && windows1251) || IsAscii(name);
}

/// The lookup form of a trimmed name of a line whose characters are not ASCII, in a
/// Unicode file: decoded and folded.
std::u16string FoldedNonAscii(const ProfileCodec& codec, std::string_view bytes);
std::u16string FoldedNonAscii(const ProfileCodec& codec, std::u16string_view units);

/// The lookup form of `name`, a trimmed name of a line.
template <class Char>
std::u16string FoldedName(const ProfileCodec& codec, std::basic_string_view<Char> name) {
  const bool windows1251 = codec.Encoding() == TextEncoding::Windows1251;
  if (!FoldsByUnit(windows1251, name)) return FoldedNonAscii(codec, name);
  std::u16string folded(name.size(), u'\0');
  for (std::size_t i = 0; i < name.size(); ++i) folded[i] = FoldedUnit(windows1251, name[i]);
  return folded;
}

/// Whether `name`, a trimmed name of a line, is the name that `wanted` looks up
/// (LookupName::Units, or a lookup form).
template <class Char>
bool NameIs(const ProfileCodec& codec, std::basic_string_view<Char> name,
            std::u16string_view wanted) {
  const bool windows1251 = codec.Encoding() == TextEncoding::Windows1251;
  if (!FoldsByUnit(windows1251, name)) {
    const std::u16string folded = FoldedNonAscii(codec, name);
    return folded.size() == wanted.size() &&
           std::equal(folded.begin(), folded.end(), wanted.begin(),
                      [](char16_t a, char16_t b) { return a == AsciiFolded(b); });
  }
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (FoldedUnit(windows1251, name[i]) != AsciiFolded(wanted[i])) return false;
  }
  return true;
}

// FNV-1a over the units of a lookup form.
inline constexpr std::uint32_t kNameHashStart = 2166136261u;
inline std::uint32_t NameHashStep(std::uint32_t hash, char16_t unit) {
  return (hash ^ unit) * 16777619u;
}

/// The hash of what `wanted` looks up (LookupName::Units, or a lookup form).
inline std::uint32_t HashOfLookup(std::u16string_view wanted) {
  std::uint32_t hash = kNameHashStart;
  for (const char16_t unit : wanted) hash = NameHashStep(hash, AsciiFolded(unit));
  return hash;
}

/// The hash of the lookup form of `name`, a trimmed name of a line: HashOfLookup of
/// that form.
template <class Char>
std::uint32_t HashOfName(const ProfileCodec& codec, std::basic_string_view<Char> name) {
  const bool windows1251 = codec.Encoding() == TextEncoding::Windows1251;
  if (!FoldsByUnit(windows1251, name)) return HashOfLookup(FoldedNonAscii(codec, name));
  std::uint32_t hash = kNameHashStart;
  for (const Char c : name) hash = NameHashStep(hash, FoldedUnit(windows1251, c));
  return hash;
}

}  // namespace runtimelang::profile
