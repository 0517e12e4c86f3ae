// lngtool's manual page: well-formed for man(1), and naming every command and option
// that the tool's own help names, so that the two cannot drift apart.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#include "lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

// Treats the tool's --help output as the list to go by: the first test pulls commands and options
// out of its usage lines by regex and looks for each in the page's raw roff source. The comparison
// runs one way, so a name that only the page holds goes unnoticed. The second test has man render
// the page and expects an empty error stream.
const fs::path kManPage = LANG_LNGTOOL_MAN_PAGE;

// How the page spells a name in roff: every "-" escaped.
std::string Roff(const std::string& name) {
  // In a replacement string only "$" is special, so the backslash comes out as itself: "--to"
  // becomes "\-\-to".
  return std::regex_replace(name, std::regex("-"), "\\-");
}

TEST_F(LngtoolTest, ManPageNamesEveryCommandAndOption) {
  const std::string page = ScratchDirectory::ReadFile(kManPage);
  ASSERT_FALSE(page.empty()) << kManPage;
  const std::string help = Run({"--help"}).out;
  // "." stops at a line break, so the second group is the rest of that usage line, where the
  // options stand.
  const std::regex usage_line("  lngtool (\\w+)(.*)\n");
  const std::regex option("--[a-z-]+");
  std::set<std::string> commands;
  for (std::sregex_iterator it(help.begin(), help.end(), usage_line), end; it != end; ++it) {
    const std::string command = (*it)[1];
    commands.insert(command);
    EXPECT_NE(page.find(".TP\n.B " + command + " "), std::string::npos) << command;
    const std::string rest = (*it)[2];
    for (std::sregex_iterator o(rest.begin(), rest.end(), option); o != end; ++o) {
      EXPECT_NE(page.find(Roff(o->str())), std::string::npos) << o->str();
    }
  }
  // Were the usage lines laid out differently, the loop would match nothing and pass; the count
  // rules that out.
  EXPECT_EQ(commands.size(), 9u) << help;
  for (const char* shared : {"--help", "--"}) {
    EXPECT_NE(page.find(".B " + Roff(shared) + "\n"), std::string::npos) << shared;
  }
  ASSERT_NE(page.find(".SH EXIT STATUS\n"), std::string::npos);
  const std::string statuses = page.substr(page.find(".SH EXIT STATUS\n"));
  for (const char* status : {".TP\n.B 0\n", ".TP\n.B 1\n", ".TP\n.B 2\n"}) {
    EXPECT_NE(statuses.find(status), std::string::npos) << status;
  }
}

TEST_F(LngtoolTest, ManPageFormatsWithoutWarnings) {
  if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "man is not installed";
  const fs::path warnings = dir_ / "warnings";
  const std::string command = "MANWIDTH=80 man --warnings -l " + ShellQuoted(kManPage.string()) +
                              " >/dev/null 2>" + ShellQuoted(warnings.string());
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(dir_.Read("warnings"), "");
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
