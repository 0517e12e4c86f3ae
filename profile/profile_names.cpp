/*
 * Turns names into the folded forms that lookups compare and hash. A requested name goes through
 * the file's encoding and back before folding, a line's name is only decoded, so both meet in one
 * form.
 */
#include "profile/profile_names.h"

#include <array>

#include "text/codepage.h"

namespace runtimelang::profile {
namespace {

NameFolding FoldingOf(const ProfileCodec& codec) {
  return codec.Encoding() == TextEncoding::Windows1251 ? NameFolding::Windows1251
                                                       : NameFolding::Unicode;
}

}  // namespace

std::u16string LookupFormOf(const ProfileCodec& codec, std::u16string_view name) {
  name = TrimBlanks(name);
  // ASCII is stored as it is in every encoding.
  if (IsAscii(name)) return FoldedName(codec, name);
  // A character the encoding can't hold becomes whatever Encode puts in its place, so the request
  // still matches the name as a write stored it.
  return FoldName(codec.Decode(codec.Encode(name)), FoldingOf(codec));
}

LookupName::LookupName(const ProfileCodec& codec, std::u16string_view name)
    : ascii_(IsAscii(TrimBlanks(name))) {
  if (ascii_) {
    // A view of the caller's characters, not a copy: they must outlive this object.
    request_ = TrimBlanks(name);
  } else {
    form_ = LookupFormOf(codec, name);
  }
}

char16_t FoldedWindows1251Byte(unsigned char byte) {
  // Built once, on the first call, which C++ makes safe across threads; 256 entries cover every
  // byte.
  static const std::array<char16_t, 256> kFolded = [] {
    std::array<char16_t, 256> folded{};
    for (std::size_t b = 0; b < folded.size(); ++b) {
      folded[b] = text::FoldCase(text::DecodeWindows1251Byte(static_cast<unsigned char>(b)));
    }
    return folded;
  }();
  return kFolded[byte];
}

std::u16string FoldedNonAscii(const ProfileCodec& codec, std::string_view bytes) {
  return FoldName(codec.Decode(bytes), FoldingOf(codec));
}

std::u16string FoldedNonAscii(const ProfileCodec& codec, std::u16string_view units) {
  return FoldName(units, FoldingOf(codec));
}

}  // namespace runtimelang::profile
