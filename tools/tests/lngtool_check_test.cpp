// lngtool check: a deliberately damaged translation gives exactly its faults, a
// complete one none, and one file gives the same faults in every encoding.

#include <gtest/gtest.h>

#include "profile/unicode_codecs.h"
#include "tools/tests/lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

// Every line of `text` that names `from` now names `to`.
std::string Renamed(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted name, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty, as an empty string is found at every position and the loop
  // would not end.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST_F(LngtoolTest, CheckListsExactlyTheFaultsOfADamagedTranslation) {
  Install("lngtool/template.lng");
  Install("lngtool/damaged_de.lng");
  const auto before = dir_.Snapshot();
  const ToolOutcome outcome = Run({"check", "template.lng", "damaged_de.lng"});
  EXPECT_EQ(outcome.status, 1);
  // Compared byte for byte with the stored output, so the order and wording of the findings count
  // as well as their number.
  EXPECT_EQ(outcome.err, FixtureBytes("lngtool/damaged_de.check"));
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(dir_.Snapshot(), before);  // a check writes nothing
}

TEST_F(LngtoolTest, CheckFindsNoFaultInACompleteTranslation) {
  Install("lngtool/template.lng");
  Install("lngtool/complete_de.lng");
  const ToolOutcome outcome = Run({"check", "template.lng", "complete_de.lng"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
}

TEST_F(LngtoolTest, CheckFindsTheSameFaultsInEachEncoding) {
  Install("lngtool/template.lng");
  const std::string files[] = {"russian_1251.lng", "russian_utf8.lng", "russian_utf16le.lng",
                               "russian_utf16be.lng"};
  for (const std::string& file : files) Install("unicode/" + file);
  // The Windows-1251 run is the reference for the others. Its status and one known finding are
  // checked first, since four equally empty outputs would otherwise agree.
  const ToolOutcome first = Run({"check", "template.lng", files[0]});
  EXPECT_EQ(first.status, 1);
  EXPECT_NE(first.err.find("russian_1251.lng:9: [frmMain] cmdApply: stale"), std::string::npos)
      << first.err;
  for (const std::string& file : files) {
    const ToolOutcome outcome = Run({"check", "template.lng", file});
    EXPECT_EQ(outcome.status, 1) << file;
    // Findings begin with the file's name, the one part meant to differ, so it is replaced before
    // the comparison.
    EXPECT_EQ(Renamed(outcome.err, file, files[0]), first.err) << file;
  }
}

// Each case pairs raw bytes with the full error output expected. In the first, ü is stored as C3
// BC, which Windows-1251 reads as the two letters Гј; in the second, a UTF-8 mark is followed by
// FC and DF, which begin no UTF-8 character.
TEST_F(LngtoolTest, CheckFindsBytesThatAreNoCharacterOfTheFilesEncoding) {
  const struct {
    const char* file;
    // A std::string rather than a char pointer, because the UTF-16 case contains zero bytes that
    // would end a C string early.
    std::string bytes;
    const char* finding;
  } cases[] = {
      // UTF-8 saved without its mark: the program reads Windows-1251.
      {"no_mark.lng",
       "[s]\r\nk=Gr\xC3\xBC\xC3\x9F"
       "e\r\n",
       "no_mark.lng:2: [s] k: reads as \"GrГјГџe\": this looks like UTF-8 (\"Grüße\") in a file "
       "without a byte-order mark, which is Windows-1251; \"lngtool convert --from utf-8 --to "
       "utf-8\" adds the mark\n"},
      {"stray.lng",
       "\xEF\xBB\xBF[s]\r\nk=Gr\xFC\xDF"
       "e\r\n",
       "stray.lng:2: [s] k: not UTF-8: stray byte 0xFC and stray byte 0xDF\n"},
      {"surrogate.lng", profile::Utf16Codec::LittleEndian().Encode(u"\xFEFF[s]\r\nk=a\xD800\r\n"),
       "surrogate.lng:2: [s] k: not UTF-16LE: unpaired surrogate U+D800\n"},
  };
  // The template has the same section and key as the cases, so k is neither missing nor stale and
  // only the encoding fault is left to report.
  dir_.Write("size.lng", "[s]\r\nk=Size\r\n");
  for (const auto& c : cases) {
    dir_.Write(c.file, c.bytes);
    const ToolOutcome outcome = Run({"check", "size.lng", c.file});
    EXPECT_EQ(outcome.status, 1) << c.file;
    EXPECT_EQ(outcome.err, c.finding) << c.file;
  }
}

TEST_F(LngtoolTest, CheckNeedsBothFiles) {
  Install("lngtool/template.lng");
  const ToolOutcome outcome = Run({"check", "template.lng", "missing.lng"});
  // Status 2 sets a file that cannot be read apart from faults found in one, which give 1.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "lngtool: cannot read missing.lng: No such file or directory\n");
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
