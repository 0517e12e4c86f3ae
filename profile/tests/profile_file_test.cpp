// The profile file model: what reads return, the exact bytes writes leave, and that a
// model changed in memory always reads as the file it would write, parsed again.

#include "profile/profile_file.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string_view>

#include "profile/tests/random_writes.h"
#include "profile/tests/read_cases.h"
#include "text/codepage.h"
#include <runtimelang/text.h>

namespace runtimelang::profile {
namespace {

using namespace std::string_view_literals;

// Test files are written in UTF-8 here and stored in Windows-1251, as translators' are.
std::string Ansi(std::string_view utf8) { return text::EncodeWindows1251(text::FromUtf8(utf8)); }

// What holds in Windows-1251 alone.
const ReadCase kWindows1251ReadCases[] = {
    {"names pass the code page", "[?]\r\nk=1\r\n", u"Ω", u"k", u"1"},
};

TEST(ProfileFileRead, ReadsAsTheReadingRulesSay) {
  for (const std::span<const ReadCase> cases :
       {std::span<const ReadCase>(kReadCases), std::span<const ReadCase>(kWindows1251ReadCases)}) {
    for (const ReadCase& c : cases) {
      const ProfileFile file = ProfileFile::Parse(Ansi(c.file));
      EXPECT_EQ(file.Read(c.section, c.key), c.expected) << c.what;
      EXPECT_EQ(ProfileFile::ReadOnce(Ansi(c.file), c.section, c.key), c.expected) << c.what;
    }
  }
}

TEST(ProfileFileRead, CutsLongValuesTo254Characters) {
  const std::string latin(300, 'x');
  std::string cyrillic;
  for (int i = 0; i < 300; ++i) cyrillic += "я";
  const struct {
    std::string value;
    std::u16string expected;
  } cases[] = {
      {latin, std::u16string(254, u'x')},
      {"\"" + latin + "\"", std::u16string(254, u'x')},             // quotes go before the cut
      {"\"\"\"" + latin + "\\n\"\"\"", std::u16string(254, u'x')},  // and escapes
      {cyrillic, std::u16string(254, u'я')},
      {std::string(254, 'x'), std::u16string(254, u'x')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProfileFile::Parse(Ansi("[s]\r\nk=" + c.value + "\r\n")).Read(u"s", u"k"),
              c.expected);
  }
}

// Reads remember the section and the key they found last, for callers that go through
// a file in order: in any order, and with two files read by turns, every read returns
// as a read of the file alone.
TEST(ProfileFileRead, ReadsAlikeInWhateverOrderItIsAsked) {
  const std::string files[] = {
      "[a]\r\nk=1\r\nj=2\r\n; c\r\n\r\nK=3\r\nm=4\r\n[b]\r\nk=5\r\n[A]\r\nj=6\r\nx=7\r\n",
      "k=0\r\n[a]\r\nj=1\r\nk=2\r\n[a]\r\nm=3\r\n[b]\r\n",
  };
  const std::pair<std::u16string_view, std::u16string_view> queries[] = {
      {u"a", u"k"}, {u"a", u"j"}, {u"a", u"K"}, {u"a", u"m"}, {u"a", u"x"}, {u"A", u"j"},
      {u"b", u"k"}, {u"", u"k"},  {u"a", u"k"}, {u"a", u"m"}, {u"b", u"x"}, {u"a", u"j"},
  };
  // Each value of a file read alone, before any read of the two below.
  std::u16string alone[std::size(files)][std::size(queries)];
  for (std::size_t f = 0; f < std::size(files); ++f) {
    for (std::size_t q = 0; q < std::size(queries); ++q) {
      alone[f][q] = ProfileFile::Parse(files[f]).Read(queries[q].first, queries[q].second);
    }
  }
  std::mt19937 random(7);
  for (int run = 0; run < 200; ++run) {
    const ProfileFile both[] = {ProfileFile::Parse(files[0]), ProfileFile::Parse(files[1])};
    for (int i = 0; i < 30; ++i) {
      const std::size_t q = random() % std::size(queries);
      const std::size_t f = random() % 4 == 0 ? 1 : 0;
      ASSERT_EQ(both[f].Read(queries[q].first, queries[q].second), alone[f][q])
          << "run " << run << ", read " << i;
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
    {"in place", "[a]\r\nk=1\r\nj=2\r\n", u"a", u"k", u"9", "[a]\r\nk=9\r\nj=2\r\n"},
    {"in place, key as spelled in the file", "[A]\r\n  Key = 1 ;x\r\n", u"a", u"KEY", u"2",
     "[A]\r\nKey=2\r\n"},
    {"in place, the line's own line end", "[a]\nk=1\r\nj=2\n", u"a", u"k", u"9",
     "[a]\nk=9\r\nj=2\n"},
    {"first of duplicate keys", "[a]\r\nk=1\r\nK=2\r\n", u"a", u"k", u"9", "[a]\r\nk=9\r\nK=2\r\n"},
    {"Cyrillic names match", "[Строки]\r\nАвтор=Иван\r\n", u"СТРОКИ", u"АВТОР", u"Пётр",
     "[Строки]\r\nАвтор=Пётр\r\n"},
    {"new key before blank lines and comments", "[a]\r\nk=1\r\n\r\n; next\r\n[b]\r\nx=1\r\n", u"a",
     u"j", u"2", "[a]\r\nk=1\r\nj=2\r\n\r\n; next\r\n[b]\r\nx=1\r\n"},
    {"new key after the last entry, not the comment", "[a]\r\nk=1\r\n;c\r\nm=2\r\n\r\n[b]\r\n",
     u"a", u"j", u"2", "[a]\r\nk=1\r\n;c\r\nm=2\r\nj=2\r\n\r\n[b]\r\n"},
    {"new key into an empty section", "[a]\r\n\r\n; c\r\n[b]\r\n", u"a", u"k", u"v",
     "[a]\r\nk=v\r\n\r\n; c\r\n[b]\r\n"},
    {"new key into the first of duplicate sections", "[a]\r\nk=1\r\n[b]\r\n[A]\r\nj=1\r\n", u"a",
     u"j", u"2", "[a]\r\nk=1\r\nj=2\r\n[b]\r\n[A]\r\nj=1\r\n"},
    {"new key, last line without break", "[a]\r\nk=1", u"a", u"j", u"2", "[a]\r\nk=1\r\nj=2\r\n"},
    {"new key, section name with blanks", "[a]\r\n", u" a ", u"k", u"v", "[a]\r\nk=v\r\n"},
    {"new section at the end", "[a]\r\nk=1\r\n", u"b", u"j", u"2", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n"},
    {"new section, no final line break", "[a]\r\nk=1", u"b", u"j", u"2",
     "[a]\r\nk=1\r\n[b]\r\nj=2\r\n"},
    {"new section, LF file", "[a]\nk=1\n", u"b", u"j", u"2", "[a]\nk=1\n[b]\nj=2\n"},
    {"new key, LF file", "[a]\nk=1\n\n[b]\n", u"a", u"j", u"2", "[a]\nk=1\nj=2\n\n[b]\n"},
    {"new key, lone CR file", "[a]\rk=1\r", u"a", u"j", u"2", "[a]\rk=1\rj=2\r"},
    {"line break of the first line", "[a]\nk=1\r\n", u"b", u"j", u"2", "[a]\nk=1\r\n[b]\nj=2\n"},
    {"new file", "", u"a", u"k", u"v", "[a]\r\nk=v\r\n"},
    {"empty value", "", u"a", u"k", u"", "[a]\r\nk=\r\n"},
    {"quotes at the ends quoted again", "", u"a", u"k", u"\"q\"", "[a]\r\nk=\"\"q\"\"\r\n"},
    {"blanks at the ends quoted", "", u"a", u"k", u" q ", "[a]\r\nk=\" q \"\r\n"},
    {"inner quotes as they are", "", u"a", u"k", u"a\"b\"", "[a]\r\nk=a\"b\"\r\n"},
    {"Ctrl-Z stays last", "[a]\r\nk=1\r\n\x1A", u"b", u"j", u"2",
     "[a]\r\nk=1\r\n[b]\r\nj=2\r\n\x1A"},
    {"Ctrl-Z after a line without break", "[a]\r\nk=1\x1A", u"b", u"j", u"2",
     "[a]\r\nk=1\r\n[b]\r\nj=2\r\n\x1A"},
    {"nameless section before the first header", "k=1\r\n[a]\r\n", u"", u"j", u"2",
     "k=1\r\nj=2\r\n[a]\r\n"},
    {"nameless section of a file that starts with a header", "[a]\r\n", u"", u"k", u"v",
     "k=v\r\n[a]\r\n"},
    {"line breaks escaped in triple quotes", "[a]\r\n", u"a", u"k", u"x\r\n[evil]\\y",
     "[a]\r\nk=\"\"\"x\\r\\n[evil]\\\\y\"\"\"\r\n"},
    {"a text like the triple form escaped", "[a]\r\n", u"a", u"k", u"\"\"\"a\\n\"\"\"",
     "[a]\r\nk=\"\"\"\"\"\"a\\\\n\"\"\"\"\"\"\r\n"},
    {"removal", "[a]\r\nk=1\r\nj=2\r\n", u"a", u"k", std::nullopt, "[a]\r\nj=2\r\n"},
    {"removal keeps the header", "[a]\r\nk=1\r\n[b]\r\n", u"a", u"K", std::nullopt,
     "[a]\r\n[b]\r\n"},
    {"removal of a last line without break", "[a]\r\nk=1\r\nj=2", u"a", u"j", std::nullopt,
     "[a]\r\nk=1\r\n"},
    {"removal of a missing key", "[a]\r\nk=1\r\n", u"a", u"j", std::nullopt, "[a]\r\nk=1\r\n"},
    {"removal in a missing section", "[a]\r\nk=1\r\n", u"b", u"k", std::nullopt, "[a]\r\nk=1\r\n"},
    {"removal from a new file", "", u"a", u"k", std::nullopt, ""},
    {"removal of a key of a later duplicate section", "[a]\r\n[A]\r\nk=1\r\n", u"a", u"k",
     std::nullopt, "[a]\r\n[A]\r\nk=1\r\n"},
    {"the value it has", "[a]\r\nk = v \r\n", u"a", u"k", u"v", "[a]\r\nk = v \r\n"},
    {"the value it has, other letter case of names", "[Строки]\r\nАвтор=Иван\r\n", u"СТРОКИ",
     u"автор", u"Иван", "[Строки]\r\nАвтор=Иван\r\n"},
};

TEST(ProfileFileWrite, ChangesOnlyTheBytesTheWriteConcerns) {
  for (const WriteCase& c : kWriteCases) {
    ProfileFile file = ProfileFile::Parse(Ansi(c.before));
    const std::optional<std::u16string> value =
        c.value ? std::optional<std::u16string>(*c.value) : std::nullopt;
    const bool changed = file.Write(c.section, c.key, value).value();
    EXPECT_EQ(file.Bytes(), Ansi(c.after)) << c.what;
    EXPECT_EQ(changed, c.before != c.after) << c.what;
  }
}

// A new file stays Windows-1251 while its texts fit that code page and the length a
// read of it keeps, and becomes UTF-8 with a byte-order mark at the first that does not.
TEST(ProfileFileWrite, ANewFileBecomesUtf8ForATextWindows1251CannotHoldWhole) {
  const std::u16string long_value(300, u'x');
  const struct {
    const char* what;
    std::u16string_view key;
    std::u16string value;
    std::string after;
  } cases[] = {
      {"texts that fit", u"k", u"Привет", Ansi("[a]\r\nj=Привет\r\nk=Привет\r\n")},
      {"a letter beyond the code page", u"k", u"Ω€", "\xEF\xBB\xBF[a]\r\nj=Привет\r\nk=Ω€\r\n"},
      {"a key beyond the code page", u"Ω", u"1", "\xEF\xBB\xBF[a]\r\nj=Привет\r\nΩ=1\r\n"},
      {"a value longer than a read keeps", u"k", long_value,
       "\xEF\xBB\xBF[a]\r\nj=Привет\r\nk=" + std::string(300, 'x') + "\r\n"},
  };
  for (const auto& c : cases) {
    ProfileFile file;
    ASSERT_TRUE(file.Write(u"a", u"j", u"Привет").ok()) << c.what;
    ASSERT_TRUE(file.Write(u"a", c.key, c.value).ok()) << c.what;
    EXPECT_EQ(file.Bytes(), c.after) << c.what;
    EXPECT_EQ(ProfileFile::Parse(file.Bytes()).Read(u"a", c.key), c.value) << c.what;
  }
}

// A file that exists keeps its encoding: a value it cannot hold is refused and named,
// nothing changes; a value longer than a Windows-1251 read keeps is written whole and
// read cut, as before.
TEST(ProfileFileWrite, AnExistingFileRefusesAValueItsEncodingCannotHold) {
  const std::string before = "[a]\r\nk=1\r\n";
  ProfileFile file = ProfileFile::Parse(before);
  const Result<bool> refused = file.Write(u"a", u"k", u"x Ω€");
  ASSERT_FALSE(refused);
  ASSERT_TRUE(refused.error().refusal);
  EXPECT_EQ(refused.error().refusal->part, WriteRefusal::Part::Value);
  EXPECT_EQ(refused.error().refusal->reason, WriteRefusal::Reason::NotInEncoding);
  EXPECT_EQ(refused.error().Message(),
            "the value holds \"Ω\" (U+03A9), which the file's encoding cannot hold");
  EXPECT_EQ(file.Bytes(), before);
  EXPECT_TRUE(file.Write(u"a", u"k", std::u16string(300, u'x')).ok());
  EXPECT_EQ(file.Bytes(), "[a]\r\nk=" + std::string(300, 'x') + "\r\n");
  EXPECT_EQ(file.Read(u"a", u"k"), std::u16string(254, u'x'));
}

TEST(ProfileFileWrite, RemovingTheFirstOfDuplicateKeysUncoversTheNext) {
  ProfileFile file = ProfileFile::Parse("[a]\r\nk=1\r\nK=2\r\n");
  EXPECT_TRUE(file.Write(u"a", u"k", std::nullopt).ok());
  EXPECT_EQ(file.Read(u"a", u"k"), u"2");
  EXPECT_TRUE(file.Write(u"a", u"k", std::nullopt).ok());
  EXPECT_EQ(file.Read(u"a", u"k"), u"");
  EXPECT_EQ(file.Bytes(), "[a]\r\n");
}

// Later entries of a key stand in runs with blank lines and comments until they come
// to be read; a new key still goes right after the section's last entry.
TEST(ProfileFileWrite, DuplicatesAmongOtherLinesAreUncoveredInTurnAndKeepNewKeysInPlace) {
  ProfileFile file =
      ProfileFile::Parse("[a]\r\nk=1\r\n\r\nK=2\r\n;c\r\nk=3\r\n\r\n[A]\r\nk=4\r\n[b]\r\nk=5\r\n");
  for (const std::u16string_view expected : {u"1", u"2", u"3", u""}) {
    EXPECT_EQ(file.Read(u"a", u"k"), expected);
    EXPECT_TRUE(file.Write(u"a", u"k", std::nullopt).ok());
  }
  EXPECT_EQ(file.Bytes(), "[a]\r\n\r\n;c\r\n\r\n[A]\r\nk=4\r\n[b]\r\nk=5\r\n");
  EXPECT_TRUE(file.Write(u"a", u"m", u"v").ok());
  EXPECT_EQ(file.Bytes(), "[a]\r\nm=v\r\n\r\n;c\r\n\r\n[A]\r\nk=4\r\n[b]\r\nk=5\r\n");

  ProfileFile later = ProfileFile::Parse("[a]\r\nk=1\r\nj=1\r\nk=2\r\n\r\n;c\r\n[b]\r\n");
  EXPECT_TRUE(later.Write(u"a", u"m", u"3").ok());
  EXPECT_EQ(later.Bytes(), "[a]\r\nk=1\r\nj=1\r\nk=2\r\nm=3\r\n\r\n;c\r\n[b]\r\n");
  EXPECT_TRUE(later.Write(u"a", u"m", std::nullopt).ok());
  EXPECT_TRUE(later.Write(u"a", u"n", u"4")
                  .ok());  // after k=2 again, the last entry before the removed one
  EXPECT_EQ(later.Bytes(), "[a]\r\nk=1\r\nj=1\r\nk=2\r\nn=4\r\n\r\n;c\r\n[b]\r\n");
  EXPECT_EQ(later.Entries().size(), 4u);
}

TEST(ProfileFileWrite, AfterRemovingTheLastEntryANewKeyFollowsTheOneBefore) {
  ProfileFile file = ProfileFile::Parse("[a]\r\nk=1\r\n;c\r\nj=2\r\n\r\n[b]\r\n");
  EXPECT_TRUE(file.Write(u"a", u"j", std::nullopt).ok());
  EXPECT_TRUE(file.Write(u"a", u"m", u"3").ok());
  EXPECT_EQ(file.Bytes(), "[a]\r\nk=1\r\nm=3\r\n;c\r\n\r\n[b]\r\n");
}

// Random writes, some of them awkward (keys that read back as other keys or as headers,
// lines that join once side by side), applied to one model in memory and, one by one,
// to the bytes parsed afresh each time, as separate writes to a file would be.
TEST(ProfileFileWrite, AModelChangedInMemoryReadsAsItsBytesParsedAgain) {
  const std::string_view seeds[] = {
      "",
      "[a]\r\nk=1\r\nK=2\r\n\r\n;c\r\n[b]\r\nj=3\r\n[A]\r\nk=4\r\n",
      "k=0\n[a]\nk=1\n\n[b]\n",
      "k=0\r\n[a]\nk=1\n",  // without its first line, new lines end as the next one does
      "[a]\rk=1\rj=2\r\n\nx=3\r\n",
      "[a]\rk=1\r\n\n[b]\r\n",
      "[a]\r\nk=1\r\n\x1A",
      "[a]\r\nk=x",
      "; head\r\n[\xD1\xF2\xF0\xEE\xEA\xE8]\r\nk=1",
  };
  const std::u16string_view sections[] = {u"a", u"A",   u"b",   u"Строки", u"СТРОКИ",
                                          u"",  u" a ", u"c]d", u"x\ny"};
  const std::u16string_view keys[] = {u"k", u"K",   u"j",   u"Ключ", u"КЛЮЧ",
                                      u"",  u"e=f", u"[z]", u"[q",   u" k "};
  const std::u16string_view values[] = {u"1",    u"v v", u"\"q\"", u" pad ", u"",
                                        u"x\ry", u"z]",  u"\x1A",  u"Ω"};
  std::mt19937 random(20240611);
  // Many short runs: each seed's own oddities matter more than long histories.
  for (int run = 0; run < 1600; ++run) {
    const std::string_view seed = seeds[run % std::size(seeds)];
    ASSERT_NO_FATAL_FAILURE(ExpectWritesInMemoryMatchReparsing(
        std::string(seed), {sections, keys, values}, random, "seed " + std::string(seed)));
  }
}

}  // namespace
}  // namespace runtimelang::profile
