// The command-line tool as a translator's script runs it: UTF-8 in and out, exit
// status 0 done, 1 write failed, 2 usage error.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "engine/codepage.h"
#include "forms/text.h"
#include "scratch_directory.h"

namespace engine::testing {
namespace {

// Runs the built lngtool binary through the shell and checks its exit status, its two output
// streams and the files it leaves. RunTool changes into the scratch directory, quotes the
// arguments and returns what the run produced as an Outcome. The fixture gives each test its own
// directory and skips the test if the binary is absent.
struct Outcome {
  int status;
  std::string out, err;
};

// The tool is built next to this test program, in the build tree's tools directory.
fs::path ToolPath() {
  // With an error code, a failed link read gives an empty path instead of an exception. Normally
  // /build/tests/x becomes /build/tools/lngtool.
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "tools" /
         "lngtool";
}

std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the tool in `dir` with `args`.
Outcome RunTool(const ScratchDirectory& dir, const std::vector<std::string>& args) {
  std::string command = "cd " + Quoted(dir.path().string()) + " && " + Quoted(ToolPath());
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  // A shell ended by a signal has no exit status, and -1 matches none of the expected ones. Both
  // captures must be read before they are removed below.
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("out.txt"),
                  dir.Read("err.txt")};
  fs::remove(dir / "out.txt");
  fs::remove(dir / "err.txt");
  return outcome;
}

class LngtoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(ToolPath())) GTEST_SKIP() << "lngtool is not built at " << ToolPath();
  }
  ScratchDirectory dir_;
};

TEST_F(LngtoolTest, SetsGetsAndUnsetsInUtf8) {
  EXPECT_EQ(RunTool(dir_, {"set", "ru.lng", "Строки", "Автор", "Иван Петров"}).status, 0);
  // The arguments are UTF-8, but a newly created file is Windows-1251 with CRLF line ends.
  EXPECT_EQ(dir_.Read("ru.lng"),
            EncodeWindows1251(forms::FromUtf8("[Строки]\r\nАвтор=Иван Петров\r\n")));
  // Section and key differ in case from what was set, so Cyrillic letters must be matched without
  // regard to case.
  const Outcome got = RunTool(dir_, {"get", "ru.lng", "СТРОКИ", "автор"});
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, "Иван Петров\n");
  EXPECT_EQ(RunTool(dir_, {"unset", "ru.lng", "Строки", "Автор"}).status, 0);
  // A key that is gone prints as an empty line.
  EXPECT_EQ(RunTool(dir_, {"get", "ru.lng", "Строки", "Автор"}).out, "\n");
}

TEST_F(LngtoolTest, ReportsAFailedWrite) {
  const Outcome outcome = RunTool(dir_, {"set", "missing/ru.lng", "a", "k", "v"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("missing/ru.lng"), std::string::npos) << outcome.err;
}

TEST_F(LngtoolTest, RefusesWhatItDoesNotUnderstand) {
  // No command, an unknown command, and known commands with too few arguments.
  const std::vector<std::string> wrong[] = {
      {}, {"frob"}, {"get", "ru.lng", "a"}, {"set", "ru.lng", "a", "k"}, {"unset"}};
  for (const auto& args : wrong) {
    const Outcome outcome = RunTool(dir_, args);
    EXPECT_EQ(outcome.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(outcome.err.find("--help"), std::string::npos) << outcome.err;
  }
  // The incomplete set must be refused before it creates its file.
  EXPECT_FALSE(fs::exists(dir_ / "ru.lng"));
  const Outcome help = RunTool(dir_, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("lngtool set FILE SECTION KEY VALUE"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
