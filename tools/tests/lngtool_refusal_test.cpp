// Names that a language file cannot hold as themselves: set and unset write nothing and
// exit 2 naming the character and why.

#include <gtest/gtest.h>

#include <vector>

#include "tools/tests/lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

TEST_F(LngtoolTest, RefusesNamesThatWouldNotReadBackAsThemselves) {
  const struct {
    std::vector<std::string> args;
    const char* named;  // in the message
  } cases[] = {
      {{"set", "ru.lng", "a", "[T]", "v"}, "\"]\""},
      {{"set", "ru.lng", "a", "a=b", "v"}, "\"=\""},
      {{"set", "ru.lng", "a\nT", "k", "v"}, "U+000A"},
      {{"unset", "ru.lng", "T", "k\rj"}, "U+000D"},
      {{"set", "new.lng", "", "яю", "v"}, "byte-order mark"},
  };
  const std::string file = "[T]\r\nk=1\r\nj=2\r\n[a]\r\n";
  dir_.Write("ru.lng", file);
  for (const auto& c : cases) {
    const ToolOutcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
    EXPECT_EQ(dir_.Read("ru.lng"), file) << outcome.err;
    EXPECT_FALSE(fs::exists(dir_ / "new.lng")) << outcome.err;
    EXPECT_EQ(dir_.Snapshot().size(), 1u) << "a temporary file was left";
  }
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
