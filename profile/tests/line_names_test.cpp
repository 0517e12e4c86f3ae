// Names as a file compares them, in every encoding: a name in a line's bytes and a name a
// caller asks for match exactly when their folded forms (as the reading rules fold) are
// equal, and then hash alike; two names in lines likewise.

#include "profile/line_names.h"

#include <gtest/gtest.h>

#include "profile/unicode_codecs.h"

namespace runtimelang::profile {
namespace {

// What the reading rules compare: the name as the file stores it, trimmed and folded.
std::u16string Folded(const ProfileCodec& codec, std::u16string_view name) {
  const NameFolding folding = codec.Encoding() == TextEncoding::Windows1251
                                  ? NameFolding::Windows1251
                                  : NameFolding::Unicode;
  return FoldName(codec.Decode(codec.Encode(name)), folding);
}

const std::u16string_view kNames[] = {
    u"Caption", u"CAPTION", u" caption\t", u"Captio", u"Автор", u"аВТОР",  u"Ёлка", u"ёлка",  u"K",
    u"k",       u"\u212A",  u"ſ",          u"s",      u"S",     u"Ω",      u"?",    u"日本",  u"",
    u"ẞ",       u"ß",       u"a b",        u"Menü",   u"MENÜ",  u"\xD800", u"😀",    u"\xDC80"};

const ProfileCodec* const kCodecs[] = {&Windows1251Codec::Instance(), &Utf8Codec::Instance(),
                                       &Utf16Codec::LittleEndian(), &Utf16Codec::BigEndian()};

TEST(LineNames, ANameAskedForMatchesANameInALineExactlyWhenTheyFoldAlike) {
  for (const ProfileCodec* codec : kCodecs) {
    const LineNames names(*codec);
    for (const std::u16string_view in_file : kNames) {
      const std::string bytes = codec->Encode(TrimBlanks(in_file));
      for (const std::u16string_view asked : kNames) {
        const bool alike = Folded(*codec, in_file) == Folded(*codec, asked);
        const std::u16string_view wanted = names.Wanted(asked);
        EXPECT_EQ(names.Is(bytes, wanted), alike)
            << EncodingName(codec->Encoding()) << ": " << testing::PrintToString(in_file)
            << " asked as " << testing::PrintToString(asked);
        if (alike) {
          EXPECT_EQ(names.HashOf(bytes), LineNames::Hash(names.Wanted(asked)));
        }
        EXPECT_EQ(names.Folded(asked), Folded(*codec, asked));
      }
    }
  }
}

TEST(LineNames, TwoNamesInLinesMatchExactlyWhenTheyFoldAlike) {
  for (const ProfileCodec* codec : kCodecs) {
    const LineNames names(*codec);
    for (const std::u16string_view a : kNames) {
      for (const std::u16string_view b : kNames) {
        const std::string a_bytes = codec->Encode(TrimBlanks(a));
        const std::string b_bytes = codec->Encode(TrimBlanks(b));
        const bool alike = Folded(*codec, a) == Folded(*codec, b);
        EXPECT_EQ(names.Same(a_bytes, b_bytes), alike)
            << EncodingName(codec->Encoding()) << ": " << testing::PrintToString(a) << ", "
            << testing::PrintToString(b);
        if (alike) {
          EXPECT_EQ(names.HashOf(a_bytes), names.HashOf(b_bytes));
        }
      }
    }
  }
}

}  // namespace
}  // namespace runtimelang::profile
