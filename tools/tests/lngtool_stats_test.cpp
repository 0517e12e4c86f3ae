// lngtool stats: one line of counts per translation, whatever its encoding.

#include <gtest/gtest.h>

#include <vector>

#include "tools/tests/lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

TEST_F(LngtoolTest, StatsCountsEachTranslationAgainstTheTemplate) {
  Install("lngtool/template.lng");
  Install("lngtool/damaged_de.lng");
  Install("lngtool/complete_de.lng");
  Install("unicode/russian_1251.lng");
  Install("unicode/russian_utf16be.lng");
  const ToolOutcome outcome = Run({"stats", "template.lng", "damaged_de.lng", "complete_de.lng",
                                   "russian_1251.lng", "russian_utf16be.lng"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(
      outcome.out,
      "damaged_de.lng: 11 translated, 1 untranslated, 3 missing, 1 stale; 68% complete\n"
      "complete_de.lng: 15 translated, 0 untranslated, 0 missing, 0 stale; 100% complete\n"
      "russian_1251.lng: 5 translated, 0 untranslated, 10 missing, 1 stale; 31% complete\n"
      "russian_utf16be.lng: 5 translated, 0 untranslated, 10 missing, 1 stale; 31% complete\n");
  EXPECT_EQ(outcome.err, "");
}

// Only what a translator translates counts: no separator, nothing the template leaves
// empty; the template is no translation of itself, and a stale entry keeps a file
// from 100%.
TEST_F(LngtoolTest, StatsCountsOnlyWhatATranslatorTranslates) {
  dir_.Write("en.lng", "[M]\r\nmnuFile=&File\r\nsep1=-\r\ndots=...\r\nblank=\r\n");
  dir_.Write("de.lng", "[M]\r\nmnuFile=&Datei\r\nsep1=-\r\nblank=\r\n");
  dir_.Write("stale.lng", "[M]\r\nmnuFile=&Datei\r\nold=alt\r\n");
  const ToolOutcome outcome = Run({"stats", "en.lng", "de.lng", "en.lng", "./en.lng", "stale.lng"});
  EXPECT_EQ(outcome.out,
            "de.lng: 1 translated, 0 untranslated, 0 missing, 0 stale; 100% complete\n"
            "stale.lng: 1 translated, 0 untranslated, 0 missing, 1 stale; 50% complete\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "");
}

TEST_F(LngtoolTest, StatsSucceedsOnlyWhenEveryTranslationIsComplete) {
  Install("lngtool/template.lng");
  Install("lngtool/complete_de.lng");
  const ToolOutcome complete = Run({"stats", "template.lng", "complete_de.lng"});
  EXPECT_EQ(complete.status, 0);
  const ToolOutcome unreadable = Run({"stats", "template.lng", "missing.lng", "complete_de.lng"});
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_EQ(unreadable.err, "lngtool: cannot read missing.lng: No such file or directory\n");
  EXPECT_EQ(unreadable.out, complete.out);  // the other files are still counted
}

// The languages the demonstration program ships, German in UTF-8 among them, lack no
// entry of the English one and hold none it does not know.
TEST_F(LngtoolTest, StatsFindsTheShippedLanguagesComplete) {
  const std::string shipped = "../../../app/languages/";
  const std::vector<std::string> languages = {"English.lng", "German.lng", "Russian.lng",
                                              "Ukrainian.lng"};
  for (const std::string& language : languages) Install(shipped + language);
  std::vector<std::string> args = {"stats"};
  args.insert(args.end(), languages.begin(), languages.end());
  const ToolOutcome outcome = Run(args);
  EXPECT_EQ(outcome.err, "");
  std::size_t lines = 0;
  for (std::size_t at = 0; at < outcome.out.size(); ++lines) {
    const std::size_t end = outcome.out.find('\n', at);
    const std::string line = outcome.out.substr(at, end - at);
    EXPECT_NE(line.find(" 0 missing, 0 stale;"), std::string::npos) << line;
    at = end + 1;
  }
  EXPECT_EQ(lines, languages.size() - 1);
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
