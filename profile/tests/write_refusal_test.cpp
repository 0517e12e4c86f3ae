// Writes whose section or key would not read back as the same entry, or that would
// change the encoding a file is read in, are refused: the bytes stay as they were, and
// the refusal names the character and why. Names that do read back are written.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "profile/profile_batch.h"
#include "profile/profile_file.h"
#include "testing/scratch_directory.h"
#include "text/codepage.h"
#include <runtimelang/text.h>

namespace runtimelang::profile {
namespace {

using namespace std::string_view_literals;
using Part = WriteRefusal::Part;
using Reason = WriteRefusal::Reason;

std::string Ansi(std::string_view utf8) { return text::EncodeWindows1251(text::FromUtf8(utf8)); }

struct RefusalCase {
  const char* what;
  std::string_view before;  // UTF-8, stored in Windows-1251
  std::u16string_view section, key;
  std::optional<std::u16string_view> value;
  Part part;
  Reason reason;
  char32_t character;
};

const RefusalCase kRefusals[] = {
    {"LF in a section", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n", u"a\n[b", u"k", u"x", Part::Section,
     Reason::LineBreak, U'\n'},
    {"CR in a key", "[a]\r\nk=1\r\nj=2\r\n", u"a", u"k\rj", u"x", Part::Key, Reason::LineBreak,
     U'\r'},
    {"a line break in a key removes nothing", "[a]\r\nk=1\r\n", u"a", u"k\nx", std::nullopt,
     Part::Key, Reason::LineBreak, U'\n'},
    {"NUL in a section", "", u"a\0b"sv, u"k", u"x", Part::Section, Reason::Nul, U'\0'},
    {"\"=\" in a key", "[a]\r\n", u"a", u"a=b", u"v", Part::Key, Reason::Equals, U'='},
    {"a key that is a header", "[T]\r\nk=1\r\n[a]\r\n", u"a", u"[T]", u"v", Part::Key,
     Reason::HeaderBracket, U']'},
    {"a key beginning with \"[\" whose value holds \"]\"", "[a]\r\n", u"a", u" [q", u"x]",
     Part::Key, Reason::HeaderBracket, U']'},
    {"such a key in place, with a value that holds \"]\"", "[a]\r\n[q=1\r\n", u"a", u"[q", u"x]",
     Part::Key, Reason::HeaderBracket, U']'},
    {"a key at a new file's start that makes the UTF-16LE mark", "", u"", u"яю", u"1", Part::Key,
     Reason::ByteOrderMark, U'я'},
    {"the UTF-16BE mark", "[a]\r\n", u"", u"юя", u"1", Part::Key, Reason::ByteOrderMark, U'ю'},
    {"the UTF-8 mark", "", u"", u"п»їk", u"1", Part::Key, Reason::ByteOrderMark, U'п'},
    {"a first line rewritten without the blanks it began with", "  яю=1\r\n", u"", u"яю", u"2",
     Part::Key, Reason::ByteOrderMark, U'я'},
    {"removing the first line brings a mark to the start", "a=1\r\nяю=2\r\n", u"", u"a",
     std::nullopt, Part::Key, Reason::ByteOrderMark, U'я'},
};

std::optional<std::u16string> ValueOf(const std::optional<std::u16string_view>& value) {
  return value ? std::optional<std::u16string>(*value) : std::nullopt;
}

TEST(WriteRefusal, LeavesTheBytesAndSaysWhichCharacterAndWhy) {
  for (const RefusalCase& c : kRefusals) {
    ProfileFile file = ProfileFile::Parse(Ansi(c.before));
    const Result<bool> written = file.Write(c.section, c.key, ValueOf(c.value));
    EXPECT_EQ(file.Bytes(), Ansi(c.before)) << c.what;
    ASSERT_FALSE(written) << c.what;
    EXPECT_EQ(written.error().code, StoreError::NameRefused) << c.what;
    const std::optional<WriteRefusal>& refusal = written.error().refusal;
    ASSERT_TRUE(refusal) << c.what;
    EXPECT_EQ(refusal->part, c.part) << c.what;
    EXPECT_EQ(refusal->reason, c.reason) << c.what;
    EXPECT_EQ(refusal->character, c.character) << c.what;
    EXPECT_FALSE(Describe(*refusal).empty());
  }
}

// Names the reader trims, or that hold "[" and "]" where no header can come of them,
// read back as the entry written.
TEST(WriteRefusal, WritesNamesThatReadBackAsThemselves) {
  const struct {
    std::u16string_view section, key, value;
  } cases[] = {
      {u" a ", u" k ", u"1"},
      {u"a]b", u"k", u"2"},
      {u"[a", u"[k", u"3"},
      {u"a", u"k[x]", u"4"},
      {u"", u"я", u"5"},
      {u"", u" яю", u"6"},
      {u"", u"", u"7"},
      {u"a", u";c", u"8"},
      {u"Ω", u"k", u"9"},
      // Control characters that end no line, and brackets in a name beyond ASCII.
      {u"a\tb", u"k\x01j", u"10"},
      {u"я", u"я[x]", u"11"},
  };
  for (const auto& c : cases) {
    ProfileFile file = ProfileFile::Parse("");  // one that exists: it stays Windows-1251
    const Result<bool> written = file.Write(c.section, c.key, std::u16string(c.value));
    ASSERT_TRUE(written) << text::ToUtf8(c.key);
    EXPECT_TRUE(*written) << text::ToUtf8(c.key);
    const ProfileFile reread = ProfileFile::Parse(file.Bytes());
    EXPECT_EQ(reread.Encoding(), TextEncoding::Windows1251);
    EXPECT_EQ(reread.Read(c.section, c.key), c.value) << text::ToUtf8(c.key);
  }
}

// A file that has a mark keeps it, whatever its first line comes to hold.
TEST(WriteRefusal, AFileWithAMarkMayBeginWithAnything) {
  ProfileFile file = ProfileFile::Parse("\xEF\xBB\xBF");
  const Result<bool> written = file.Write(u"", u"\uFEFF", u"1");
  ASSERT_TRUE(written);
  EXPECT_TRUE(*written);
  EXPECT_EQ(ProfileFile::Parse(file.Bytes()).Encoding(), TextEncoding::Utf8);
}

TEST(WriteRefusal, FailsASingleWriteAndABatchLikeAnyFailedWrite) {
  testing::ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  const Result<WriteStatus> written = WriteProfileString(dir / "x.lng", u"a", u"[T]", u"v");
  ASSERT_FALSE(written);
  const Error& error = written.error();
  EXPECT_EQ(error.code, StoreError::NameRefused);
  ASSERT_TRUE(error.refusal);
  EXPECT_EQ(error.refusal->character, U']');
  EXPECT_NE(error.Message().find("\"]\""), std::string::npos) << error.Message();

  // The batch's other writes are done; its commit reports the refusal.
  ProfileBatch batch;
  batch.Write(dir / "x.lng", u"a", u"k", u"2");
  batch.Write(dir / "x.lng", u"a", u"a=b", u"v");
  batch.Write(dir / "x.lng", u"a", u"j", u"3");
  std::vector<std::pair<std::filesystem::path, Error>> failures;
  const Result<WriteStatus> committed =
      batch.Commit([&](const std::filesystem::path& file, const Error& why) {
        failures.emplace_back(file, why);
      });
  ASSERT_FALSE(committed);
  EXPECT_EQ(committed.error().code, StoreError::NameRefused);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].first, dir / "x.lng");
  EXPECT_EQ(failures[0].second.code, StoreError::NameRefused);
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nk=2\r\nj=3\r\n");
  EXPECT_EQ(dir.Snapshot().size(), 1u);
}

}  // namespace
}  // namespace runtimelang::profile
