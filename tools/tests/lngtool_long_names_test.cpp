// A long section name costs lngtool once, not once for each entry of the section: a
// file of a few hundred kilobytes whose every entry repeated its name would take
// gigabytes, and its findings would repeat it too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lngtool_runner.h"
#include "testing/address_sanitizer.h"

namespace runtimelang::lngtool::testing {
namespace {

TEST_F(LngtoolTest, ALongSectionNameCostsOnceForAllItsEntries) {
#ifdef LANG_TEST_ASAN
  GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#endif
  const std::string name(50000, 'h');
  std::string file = "[" + name + "]\n";
  for (int i = 0; i < 20000; ++i) file += "a" + std::to_string(i) + "=\n";
  dir_.Write("template.lng", "[S]\nk=v\n");
  const struct {
    std::vector<std::string> args;
    int status;
  } runs[] = {
      {{"check", "template.lng", "long.lng"}, 1},
      {{"stats", "template.lng", "long.lng"}, 1},
      {{"convert", "--to", "utf-8", "long.lng"}, 0},
      {{"update", "--drop-stale", "template.lng", "long.lng"}, 0},
  };
  // What the names take at most; a copy of the name for each entry would be 2 GB.
  const ToolShell limited{.before = "ulimit -v 262144"};
  for (const auto& run : runs) {
    dir_.Write("long.lng", file);
    const ToolOutcome outcome = Run(run.args, limited);
    EXPECT_EQ(outcome.status, run.status) << run.args[0] << ": " << outcome.err.substr(0, 200);
    // Findings show the name's start only.
    const std::string shown = "long.lng:2: [" + std::string(80, 'h') + "…] a0: ";
    if (run.args[0] == "check") {
      EXPECT_EQ(outcome.err.rfind(shown, 0), 0u) << outcome.err.substr(0, 200);
    }
  }
  // What the update left: the header, and the template's entry that the file lacked.
  EXPECT_TRUE(dir_.Read("long.lng") == "[" + name + "]\n[S]\nk=v\n");
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
