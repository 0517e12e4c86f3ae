// The reading and writing rules of the profile layer in files with a byte-order mark:
// the same rules as in Windows-1251, for characters of every script, in each of the
// three Unicode encodings, and the mark kept by every write.

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string_view>

#include "profile/codecs.h"
#include "profile/profile_codec.h"
#include "profile/profile_file.h"
#include "profile/tests/random_writes.h"
#include "profile/tests/read_cases.h"
#include <runtimelang/text.h>

namespace runtimelang::profile {
namespace {

using namespace std::string_view_literals;

constexpr TextEncoding kUnicodeEncodings[] = {TextEncoding::Utf8, TextEncoding::Utf16LE,
                                              TextEncoding::Utf16BE};

// Test files are written in UTF-8 here and stored with the mark of `encoding`.
std::string Stored(TextEncoding encoding, std::string_view utf8) {
  const ProfileCodec& codec = CodecFor(encoding);
  return std::string(codec.Mark()) + codec.Encode(text::FromUtf8(utf8));
}

// What holds in the Unicode encodings alone, besides the cases of every encoding.
const ReadCase kUnicodeReadCases[] = {
    {"German names", "[Menü]\r\nÜbersicht=1\r\n", u"MENÜ", u"übersicht", u"1"},
    {"capital sharp s", "[Größe]\r\nk=1\r\n", u"GRÖẞE", u"K", u"1"},
    {"Polish names", "[Łódź]\r\nŻółć=1\r\n", u"łÓDŹ", u"żÓŁĆ", u"1"},
    {"Greek names", "[Μενού]\r\nΑρχείο=1\r\n", u"ΜΕΝΟΎ", u"αρχείο", u"1"},
    {"Cyrillic names", "[Строки]\r\nАвтор=Иван\r\n", u"СТРОКИ", u"аВТОР", u"Иван"},
    {"names outside the basic plane", "[𐐀]\r\n𐐁=1\r\n", u"𐐨", u"𐐩", u"1"},
    {"letters that fold into ASCII", "[ſ]\r\nK=1\r\n", u"S", u"k", u"1"},  // long s, Kelvin
    {"Chinese value", "[s]\r\nk=打开文件\r\n", u"s", u"k", u"打开文件"},
    {"what Windows-1251 lacks stays", "[s]\r\nk=Ω€ü😀\r\n", u"s", u"k", u"Ω€ü😀"},
    {"no code page in names", "[Ω]\r\nk=1\r\n", u"?", u"k", u""},
    {"blanks and quotes", "[s]\r\nk = \" Grüße \" \r\n", u"s", u"k", u" Grüße "},
    {"first key wins whatever its case", "[s]\r\nÄ=1\r\nä=2\r\n", u"S", u"ä", u"1"},
    {"LF and lone CR", "[s]\nk=1\rj=2", u"s", u"j", u"2"},
    {"NUL ends the line", "[s]\r\nk=ü\0junk\r\n"sv, u"s", u"k", u"ü"},
    {"Ctrl-Z at the very end", "[s]\r\nk=ü\x1A", u"s", u"k", u"ü"},
    {"missing key", "[s]\r\nk=v\r\n", u"s", u"j", u""},
    {"only the mark", "", u"s", u"k", u""},
};

TEST(UnicodeProfileFileRead, ReadsAsTheReadingRulesSay) {
  for (const TextEncoding encoding : kUnicodeEncodings) {
    for (const std::span<const ReadCase> cases :
         {std::span<const ReadCase>(kReadCases), std::span<const ReadCase>(kUnicodeReadCases)}) {
      for (const ReadCase& c : cases) {
        const ProfileFile file = ProfileFile::Parse(Stored(encoding, c.file));
        EXPECT_EQ(file.Encoding(), encoding) << c.what;
        EXPECT_EQ(file.Read(c.section, c.key), c.expected)
            << c.what << ", " << EncodingName(encoding);
        EXPECT_EQ(ProfileFile::ReadOnce(Stored(encoding, c.file), c.section, c.key), c.expected)
            << c.what << ", " << EncodingName(encoding);
      }
    }
  }
}

// A file with a byte-order mark reads a value whole, however long; the old limit of
// 254 characters holds in Windows-1251 files only.
TEST(UnicodeProfileFileRead, ReadsLongValuesWhole) {
  std::string emoji, umlauts;
  std::u16string emoji_read, umlauts_read;
  for (int i = 0; i < 300; ++i)
    emoji += "😀", umlauts += "ü", emoji_read += u"😀", umlauts_read += u"ü";
  const struct {
    std::string value;
    std::u16string expected;
  } cases[] = {
      {emoji, emoji_read},
      {umlauts, umlauts_read},
      {"\"" + emoji + "\"", emoji_read},
      {"\"\"\"" + umlauts + "\\n\"\"\"", umlauts_read + u"\n"},
  };
  for (const TextEncoding encoding : kUnicodeEncodings) {
    for (const auto& c : cases) {
      const ProfileFile file = ProfileFile::Parse(Stored(encoding, "[s]\r\nk=" + c.value + "\r\n"));
      EXPECT_EQ(file.Read(u"s", u"k"), c.expected) << EncodingName(encoding);
    }
  }
}

struct WriteCase {
  const char* what;
  std::string_view before;
  std::u16string_view section, key;
  std::optional<std::u16string_view> value;
  std::string_view after;
};

const WriteCase kWriteCases[] = {
    {"in place, key as spelled in the file", "[Menü]\r\n Öffnen = alt\r\nx=1\r\n", u"MENÜ",
     u"ÖFFNEN", u"&Öffnen …", "[Menü]\r\nÖffnen=&Öffnen …\r\nx=1\r\n"},
    {"in place, Greek", "[Μενού]\r\nΑρχείο=1\r\n", u"ΜΕΝΟΎ", u"ΑΡΧΕΊΟ", u"Ἀρχεῖο",
     "[Μενού]\r\nΑρχείο=Ἀρχεῖο\r\n"},
    {"new key after the last entry", "[Menü]\r\nDatei=1\r\n\r\n; Über\r\n[b]\r\n", u"menü",
     u"Schließen", u"2", "[Menü]\r\nDatei=1\r\nSchließen=2\r\n\r\n; Über\r\n[b]\r\n"},
    {"new section at the end", "[a]\r\nk=1", u"Łódź", u"Żółć", u"😀",
     "[a]\r\nk=1\r\n[Łódź]\r\nŻółć=😀\r\n"},
    {"new key, LF file", "[a]\nk=1\n", u"a", u"中", u"文", "[a]\nk=1\n中=文\n"},
    {"Ctrl-Z stays last", "[a]\r\nk=1\r\n\x1A", u"b", u"j", u"ü",
     "[a]\r\nk=1\r\n[b]\r\nj=ü\r\n\x1A"},
    {"the value it has", "[Größe]\r\nk = Maß \r\n", u"GRÖẞE", u"K", u"Maß",
     "[Größe]\r\nk = Maß \r\n"},
    {"removal", "[Größe]\r\nk=1\r\nj=2\r\n", u"größe", u"K", std::nullopt, "[Größe]\r\nj=2\r\n"},
    {"removal keeps the header", "[Größe]\r\nk=1\r\n", u"GRÖSSE", u"k", std::nullopt,
     "[Größe]\r\nk=1\r\n"},  // "SS" is the full folding of "ß", not the simple one
    {"line breaks escaped in triple quotes", "[a]\r\n", u"a", u"k", u"ü\r\n[evil]",
     "[a]\r\nk=\"\"\"ü\\r\\n[evil]\"\"\"\r\n"},
    {"into only the mark", "", u"a", u"k", u"ü", "[a]\r\nk=ü\r\n"},
};

TEST(UnicodeProfileFileWrite, ChangesOnlyTheBytesTheWriteConcernsAndKeepsTheMark) {
  for (const TextEncoding encoding : kUnicodeEncodings) {
    for (const WriteCase& c : kWriteCases) {
      ProfileFile file = ProfileFile::Parse(Stored(encoding, c.before));
      const std::optional<std::u16string> value =
          c.value ? std::optional<std::u16string>(*c.value) : std::nullopt;
      const bool changed = file.Write(c.section, c.key, value).value();
      EXPECT_EQ(file.Bytes(), Stored(encoding, c.after))
          << c.what << ", " << EncodingName(encoding);
      EXPECT_EQ(changed, c.before != c.after) << c.what;
      EXPECT_EQ(file.Encoding(), encoding) << c.what;
    }
  }
}

// A removal that leaves a lone CR right before an empty LF line joins the two into one
// line and one CR LF, in UTF-16 as in bytes: the next key then goes where it goes in the
// file read afresh.
TEST(UnicodeProfileFileWrite, LinesThatARemovalJoinsAreOneLineForTheWritesAfterIt) {
  for (const TextEncoding encoding : kUnicodeEncodings) {
    ProfileFile file = ProfileFile::Parse(Stored(encoding, "[a]\rk=1\rj=2\r\n\n"));
    EXPECT_TRUE(file.Write(u"a", u"j", std::nullopt).ok());
    EXPECT_TRUE(file.Write(u"a", u"m", u"3").ok());
    EXPECT_EQ(file.Bytes(), Stored(encoding, "[a]\rk=1\r\nm=3\r")) << EncodingName(encoding);
  }
}

TEST(UnicodeProfileFileWrite, ANewFileOfLettersBeyondWindows1251IsUtf8) {
  ProfileFile file;
  EXPECT_TRUE(file.Write(u"Menü", u"k", u"Grüße").ok());
  EXPECT_EQ(file.Encoding(), TextEncoding::Utf8);
  EXPECT_EQ(file.Bytes(), "\xEF\xBB\xBF[Menü]\r\nk=Grüße\r\n");
}

// Random writes of every script applied to one model in memory and, one by one, to
// the bytes parsed afresh each time, as separate writes to a file would be.
TEST(UnicodeProfileFileWrite, AModelChangedInMemoryReadsAsItsBytesParsedAgain) {
  const std::string_view seeds[] = {
      "",
      "[Menü]\r\nÖffnen=1\r\nöffnen=2\r\n\r\n;c\r\n[b]\r\nj=3\r\n[MENÜ]\r\nk=4\r\n",
      "k=0\n[Μενού]\nk=1\n\n[b]\n",
      "[a]\rk=1\rj=2\r\n\nx=3\r\n",
      "[a]\r\nk=1\r\n\x1A",
      "[𐐀]\r\nk=😀",
  };
  const std::u16string_view sections[] = {u"Menü", u"MENÜ", u"b", u"ΜΕΝΟΎ", u"𐐨", u"", u"c]d"};
  const std::u16string_view keys[] = {u"Öffnen", u"ÖFFNEN", u"k", u"ẞ", u"ß", u"e=f", u"[z]"};
  const std::u16string_view values[] = {u"1",     u"Grüße", u"\"q\"",
                                        u" pad ", u"",      u"😀",
                                        u"x\ry",  u"\x1A",  std::u16string_view(u"\xDCFF", 1)};
  std::mt19937 random(65001);
  for (const TextEncoding encoding : kUnicodeEncodings) {
    for (int run = 0; run < 300; ++run) {
      ASSERT_NO_FATAL_FAILURE(ExpectWritesInMemoryMatchReparsing(
          Stored(encoding, seeds[run % std::size(seeds)]), {sections, keys, values}, random,
          std::string(EncodingName(encoding))));
    }
  }
}

}  // namespace
}  // namespace runtimelang::profile
