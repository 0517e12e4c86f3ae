// lngtool convert: one file re-encoded into each encoding gives exactly the fixture in
// that encoding; what the target cannot hold is refused, naming it, and leaves the file.

#include <gtest/gtest.h>

#include "tools/tests/lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

TEST_F(LngtoolTest, ConvertGivesTheSameFileInEachEncoding) {
  const struct {
    const char* from;
    const char* to;
    const char* expected;
    const char* out;
  } cases[] = {
      {"russian_1251.lng", "utf-8", "russian_utf8.lng", "ru.lng: Windows-1251 to UTF-8\n"},
      {"russian_utf8.lng", "UTF-16LE", "russian_utf16le.lng", "ru.lng: UTF-8 to UTF-16LE\n"},
      {"russian_utf16le.lng", "utf-16be", "russian_utf16be.lng", "ru.lng: UTF-16LE to UTF-16BE\n"},
      {"russian_utf16be.lng", "windows-1251", "russian_1251.lng",
       "ru.lng: UTF-16BE to Windows-1251\n"},
      {"russian_utf8.lng", "utf-8", "russian_utf8.lng", "ru.lng: already UTF-8\n"},
  };
  for (const auto& c : cases) {
    Install(std::string("unicode/") + c.from, "ru.lng");
    const ToolOutcome outcome = Run({"convert", "--to", c.to, "ru.lng"});
    EXPECT_EQ(outcome.status, 0) << c.from << " to " << c.to;
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(dir_.Read("ru.lng"), FixtureBytes(std::string("unicode/") + c.expected)) << c.from;
  }
}

TEST_F(LngtoolTest, ConvertBetweenUnicodeEncodingsLosesNothing) {
  Install("unicode/german_utf8.lng", "de.lng");
  EXPECT_EQ(Run({"convert", "--to=utf-16le", "de.lng"}).status, 0);
  EXPECT_EQ(Run({"convert", "--to", "utf-16be", "de.lng"}).status, 0);
  EXPECT_EQ(Run({"convert", "--to", "utf-8", "de.lng"}).status, 0);
  EXPECT_EQ(dir_.Read("de.lng"), FixtureBytes("unicode/german_utf8.lng"));
}

TEST_F(LngtoolTest, ConvertRefusesWhatTheTargetCannotHoldAndNamesIt) {
  Install("unicode/german_utf8.lng", "de.lng");
  dir_.Write("stray.lng", "\xEF\xBB\xBF[s]\r\nk=a\xFF\r\n");
  dir_.Write("mark.lng", "\xEF\xBB\xBFяю=1\r\n");  // "яю" is FF FE in Windows-1251
  const auto before = dir_.Snapshot();
  const struct {
    std::string file, to, err;
  } cases[] = {
      {"de.lng", "windows-1251",
       "de.lng:1: Windows-1251 cannot hold \"Ü\" (U+00DC)\n"
       "de.lng:4: [General] Author: Windows-1251 cannot hold \"ü\" (U+00FC) and \"ß\" (U+00DF)\n"
       "de.lng:9: [frmMain] cmdApply: Windows-1251 cannot hold \"Ü\" (U+00DC)\n"
       "de.lng:10: [frmMain] cmdApply1: Windows-1251 cannot hold \"Ä\" (U+00C4)\n"
       "de.lng:14: [Strings] Author: Windows-1251 cannot hold \"Ü\" (U+00DC)\n"
       "lngtool: de.lng stays UTF-8\n"},
      {"stray.lng", "utf-16le",
       "stray.lng:2: [s] k: UTF-16LE cannot hold stray byte 0xFF\nlngtool: stray.lng stays "
       "UTF-8\n"},
      {"mark.lng", "windows-1251",
       "lngtool: mark.lng would not read the same in Windows-1251 (its first characters would "
       "read as a byte-order mark); it stays UTF-8\n"},
  };
  for (const auto& c : cases) {
    const ToolOutcome outcome = Run({"convert", "--to", c.to, c.file});
    EXPECT_EQ(outcome.status, 1) << c.file;
    EXPECT_EQ(outcome.err, c.err) << c.file;
    EXPECT_EQ(outcome.out, "") << c.file;
  }
  EXPECT_EQ(dir_.Snapshot(), before);
}

TEST_F(LngtoolTest, ConvertNeedsAReadableFile) {
  const ToolOutcome outcome = Run({"convert", "--to", "utf-8", "missing.lng"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "lngtool: cannot read missing.lng: No such file or directory\n");
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
