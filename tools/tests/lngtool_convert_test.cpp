// lngtool convert: one file re-encoded into each encoding gives exactly the fixture in
// that encoding; what the target cannot hold is refused, naming it, and leaves the file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/unicode_codecs.h"
#include "tools/tests/lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

TEST_F(LngtoolTest, ConvertGivesTheSameFileInEachEncoding) {
  // `to` is spelled in either case, while `out` has one spelling for an encoding: "utf-16be" is
  // reported as UTF-16BE. The last row asks for the encoding the file already has, which is no
  // error: status 0, a notice and the same bytes.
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
    // Installed under the same name in every round, so a row starts from its own fixture and not
    // from what the row before left in ru.lng.
    Install(std::string("unicode/") + c.from, "ru.lng");
    const ToolOutcome outcome = Run({"convert", "--to", c.to, "ru.lng"});
    EXPECT_EQ(outcome.status, 0) << c.from << " to " << c.to;
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(dir_.Read("ru.lng"), FixtureBytes(std::string("unicode/") + c.expected)) << c.from;
  }
}

// The three runs work on one file, each taking what the one before wrote: UTF-8 to UTF-16LE, to
// UTF-16BE and back. Windows-1251 has no place in this chain, as it lacks "Ü" and "ß", which the
// German file holds.
TEST_F(LngtoolTest, ConvertBetweenUnicodeEncodingsLosesNothing) {
  Install("unicode/german_utf8.lng", "de.lng");
  EXPECT_EQ(Run({"convert", "--to=utf-16le", "de.lng"}).status, 0);
  EXPECT_EQ(Run({"convert", "--to", "utf-16be", "de.lng"}).status, 0);
  EXPECT_EQ(Run({"convert", "--to", "utf-8", "de.lng"}).status, 0);
  EXPECT_EQ(dir_.Read("de.lng"), FixtureBytes("unicode/german_utf8.lng"));
}

TEST_F(LngtoolTest, ConvertRefusesWhatTheTargetCannotHoldAndNamesIt) {
  Install("unicode/german_utf8.lng", "de.lng");
  // 0xFF occurs in no UTF-8 sequence, so it is reported as a stray byte, which UTF-16 has no way
  // to store.
  dir_.Write("stray.lng", "\xEF\xBB\xBF[s]\r\nk=a\xFF\r\n");
  // Windows-1251 holds both letters, so no single character is the obstacle here: the converted
  // file would begin with the UTF-16LE mark and be read as UTF-16LE.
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

// UTF-8 saved without its mark reads as Windows-1251: converting it as such would turn
// every letter into two, so it is refused until --from says what it is.
TEST_F(LngtoolTest, ConvertAsksWhatUtf8WithoutAMarkIs) {
  // The literal is split before "e" because \x takes in all hex digits that follow: "\x9Fe" would
  // be one number, too large for a char. The value is "Größe", with ö as C3 B6 and ß as C3 9F.
  const std::string unmarked =
      "[S]\r\nk=Gr\xC3\xB6\xC3\x9F"
      "e\r\n";
  // The last row shows the letters doubling: read as Windows-1251, C3 B6 C3 9F is "Г¶Гџ", and
  // these four characters take eight bytes in UTF-8, D0 93 C2 B6 D0 93 D1 9F.
  const struct {
    std::vector<std::string> options;
    int status;
    std::string out, err, after;
  } cases[] = {
      {{"--to", "utf-8"},
       1,
       "",
       "lngtool: de.lng has no byte-order mark, so it reads as Windows-1251, but its bytes are "
       "UTF-8: say which it is with --from utf-8 (keeps every letter and adds the mark) or "
       "--from windows-1251; it is left as it is\n",
       unmarked},
      {{"--from", "utf-8", "--to", "utf-8"},
       0,
       "de.lng: UTF-8, its byte-order mark added\n",
       "",
       "\xEF\xBB\xBF" + unmarked},
      {{"--from=UTF-8", "--to", "utf-16le"},
       0,
       "de.lng: UTF-8 to UTF-16LE\n",
       "",
       profile::Utf16Codec::LittleEndian().Encode(u"\xFEFF[S]\r\nk=Größe\r\n")},
      {{"--from", "windows-1251", "--to", "utf-8"},
       0,
       "de.lng: Windows-1251 to UTF-8\n",
       "",
       "\xEF\xBB\xBF[S]\r\nk=Gr\xD0\x93\xC2\xB6\xD0\x93\xD1\x9F"
       "e\r\n"},
  };
  for (const auto& c : cases) {
    // Written again for every row, since a row that succeeds rewrites the file.
    dir_.Write("de.lng", unmarked);
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("de.lng");
    const ToolOutcome outcome = Run(args);
    EXPECT_EQ(outcome.status, c.status) << c.options[1];
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(dir_.Read("de.lng"), c.after) << c.options[1];
  }
  // Plain ASCII is the same in both, and a file with a mark says what it is itself.
  dir_.Write("ascii.lng", "[S]\r\nk=Size\r\n");
  // Needs no --from, and leaves the UTF-8 mark in the file; the next run relies on that mark to
  // contradict its --from windows-1251.
  EXPECT_EQ(Run({"convert", "--to", "utf-8", "ascii.lng"}).status, 0);
  EXPECT_EQ(dir_.Read("ascii.lng"), "\xEF\xBB\xBF[S]\r\nk=Size\r\n");
  const ToolOutcome overruled =
      Run({"convert", "--from", "windows-1251", "--to", "utf-16le", "ascii.lng"});
  EXPECT_EQ(overruled.status, 1);
  EXPECT_EQ(overruled.err,
            "lngtool: ascii.lng begins with the byte-order mark of UTF-8, which --from cannot "
            "overrule; it stays UTF-8\n");
}

// A UTF-16 file that ends in one odd byte: no encoding can keep it as a character.
TEST_F(LngtoolTest, ConvertRefusesAUtf16FileEndingInAnOddByte) {
  // Encode gives two bytes for a UTF-16 unit, the leading U+FEFF becoming the mark FF FE, so one
  // more byte makes the length odd.
  const std::string odd =
      profile::Utf16Codec::LittleEndian().Encode(u"\xFEFF[S]\r\nk=v\r\n") + "\x41";
  for (const char* to : {"utf-8", "utf-16be", "windows-1251"}) {
    dir_.Write("odd.lng", odd);
    const ToolOutcome outcome = Run({"convert", "--to", to, "odd.lng"});
    EXPECT_EQ(outcome.status, 1) << to;
    // rfind from position 0 can match only at the start, so this checks how the message begins and
    // leaves its ending open.
    EXPECT_EQ(outcome.err.rfind("lngtool: odd.lng ends in one odd byte (0x41), which is no "
                                "UTF-16LE character",
                                0),
              0u)
        << outcome.err;
    EXPECT_EQ(dir_.Read("odd.lng"), odd) << to;
  }
}

TEST_F(LngtoolTest, ConvertNeedsAReadableFile) {
  const ToolOutcome outcome = Run({"convert", "--to", "utf-8", "missing.lng"});
  // Status 2 means that the input could not be read; the refusals above, where the file was read
  // but not converted, give 1.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "lngtool: cannot read missing.lng: No such file or directory\n");
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
