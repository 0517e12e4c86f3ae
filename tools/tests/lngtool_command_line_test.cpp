// lngtool's command line: options come before the operands, "--" ends them, and after
// the first operand nothing is an option, so that any value can be written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

// Each row writes a value that looks like an option and reads it back. Where the file name itself
// starts with dashes, a "--" must come before it in both commands; after the file name, "--" is an
// ordinary section or value.
TEST_F(LngtoolTest, AfterTheFirstOperandNothingIsAnOption) {
  const struct {
    std::vector<std::string> set, get;
    std::string value;  // what the get gives back
  } cases[] = {
      {{"set", "ru.lng", "S", "K", "--help"}, {"get", "ru.lng", "S", "K"}, "--help"},
      {{"set", "ru.lng", "S", "K", "--drop-stale"}, {"get", "ru.lng", "S", "K"}, "--drop-stale"},
      {{"set", "ru.lng", "S", "K", "--"}, {"get", "ru.lng", "S", "K"}, "--"},
      {{"set", "ru.lng", "--", "--to", "v"}, {"get", "ru.lng", "--", "--to"}, "v"},
      {{"set", "--", "--odd.lng", "S", "K", "v"}, {"get", "--", "--odd.lng", "S", "K"}, "v"},
      {{"set", "--", "ru.lng", "S", "K", "--help"}, {"get", "ru.lng", "S", "K"}, "--help"},
  };
  for (const auto& c : cases) {
    const ToolOutcome set = Run(c.set);
    EXPECT_EQ(set.status, 0) << c.set.back() << ": " << set.err;
    EXPECT_EQ(set.out, "");
    const ToolOutcome got = Run(c.get);
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, c.value + "\n");
    // Rows share ru.lng and mostly the same key, so the file is removed to keep one row's value
    // from standing in for the next. For the --odd.lng row there is nothing to remove, which is no
    // error.
    fs::remove(dir_ / "ru.lng");
  }
}

TEST_F(LngtoolTest, AnOptionAfterAnOperandIsNoOption) {
  Install("lngtool/grown_template.lng");
  Install("lngtool/old_de.lng");
  const std::string before = dir_.Read("old_de.lng");
  // Placed last, --drop-stale is taken as a third operand, so the command is refused and the file
  // must stay as it was.
  const ToolOutcome late = Run({"update", "grown_template.lng", "old_de.lng", "--drop-stale"});
  EXPECT_EQ(late.status, 2);
  EXPECT_NE(late.err.find("wrong number of operands"), std::string::npos) << late.err;
  EXPECT_EQ(dir_.Read("old_de.lng"), before);

  EXPECT_EQ(Run({"convert", "old_de.lng", "--to", "utf-16le"}).status, 2);
  EXPECT_EQ(dir_.Read("old_de.lng"), before);
  // The same conversion with its option in front succeeds, which shows that the position was
  // refused and not the option.
  const ToolOutcome ended = Run({"convert", "--to", "utf-16le", "--", "old_de.lng"});
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.out, "old_de.lng: UTF-8 to UTF-16LE\n");
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
