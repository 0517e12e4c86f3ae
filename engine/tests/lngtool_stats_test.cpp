// lngtool stats: one line of counts per translation, whatever its encoding.

#include <gtest/gtest.h>

#include "lngtool_runner.h"

namespace engine::testing {
namespace {

// Runs the stats command on files installed in advance and compares exit status, standard output
// and standard error. The template comes first among the arguments, and each later file is
// measured against it. The status is 0 when the translations are complete, 1 when a readable one
// falls short and 2 when a file cannot be read.
TEST_F(LngtoolTest, StatsCountsEachTranslationAgainstTheTemplate) {
  Install("lngtool/template.lng");
  Install("lngtool/damaged_de.lng");
  Install("lngtool/complete_de.lng");
  Install("unicode/russian_1251.lng");
  Install("unicode/russian_utf16be.lng");
  const ToolOutcome outcome = Run({"stats", "template.lng", "damaged_de.lng", "complete_de.lng",
                                   "russian_1251.lng", "russian_utf16be.lng"});
  EXPECT_EQ(outcome.status, 1);
  // Translated, untranslated and missing add up to the same 16 in each row, with stale outside the
  // sum: 12 + 1 + 3 = 16 and 12 / 16 is 75%. 5 / 16 is 31.25%, printed as 31.
  EXPECT_EQ(
      outcome.out,
      "damaged_de.lng: 12 translated, 1 untranslated, 3 missing, 1 stale; 75% complete\n"
      "complete_de.lng: 16 translated, 0 untranslated, 0 missing, 0 stale; 100% complete\n"
      "russian_1251.lng: 5 translated, 0 untranslated, 11 missing, 1 stale; 31% complete\n"
      "russian_utf16be.lng: 5 translated, 0 untranslated, 11 missing, 1 stale; 31% complete\n");
  EXPECT_EQ(outcome.err, "");
}

TEST_F(LngtoolTest, StatsSucceedsOnlyWhenEveryTranslationIsComplete) {
  Install("lngtool/template.lng");
  Install("lngtool/complete_de.lng");
  const ToolOutcome complete = Run({"stats", "template.lng", "complete_de.lng"});
  EXPECT_EQ(complete.status, 0);
  const ToolOutcome unreadable = Run({"stats", "template.lng", "missing.lng", "complete_de.lng"});
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_EQ(unreadable.err, "lngtool: cannot read missing.lng\n");
  EXPECT_EQ(unreadable.out, complete.out);  // the other files are still counted
}

}  // namespace
}  // namespace engine::testing
