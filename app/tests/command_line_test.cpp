// The program's command line, run as a user runs it: help without a display, and a
// display that cannot be reached.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string output;  // stdout and stderr
};

// Display variables are removed first, so the outcome does not depend on the session running the
// tests; `environment` then adds back what a case needs. Both strings reach the shell unquoted, so
// "--watch --help" becomes two arguments.
Outcome RunProgram(const std::string& environment, const std::string& arguments) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                              environment + " '" LANG_DEMO_PATH "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Outcome outcome{-1, {}};
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer;
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    outcome.output.append(buffer.data(), got);
  }
  const int status = pclose(pipe);
  // A program killed by a signal gives 128 plus its number, e.g. 134 for SIGABRT, which keeps an
  // abort apart from the expected status 1.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

TEST(CommandLineTest, HelpNeedsNoDisplay) {
  for (const char* option : {"--help", "-h", "--watch --help"}) {
    const Outcome outcome = RunProgram("", option);
    EXPECT_EQ(outcome.status, 0) << option;
    EXPECT_EQ(outcome.output.rfind("usage: runtime-lang-demo", 0), 0u) << outcome.output;
  }
}

// ":987" is not empty, so it passes HasDisplay and fails inside QApplication, where EndOnFatal
// answers. With no variable set, HasDisplay itself stops the program.
TEST(CommandLineTest, ADisplayThatCannotBeReachedEndsWithStatusOneAndAMessage) {
  const Outcome unreachable = RunProgram("DISPLAY=:987", "");
  EXPECT_EQ(unreachable.status, 1);
  EXPECT_NE(unreachable.output.find("the display cannot be reached"), std::string::npos)
      << unreachable.output;
  const Outcome none = RunProgram("", "");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.output.find("no display"), std::string::npos) << none.output;
}

}  // namespace
