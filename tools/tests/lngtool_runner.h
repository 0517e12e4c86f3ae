#pragma once
// The command-line tool run as a translator's script runs it, in a scratch directory
// that holds copies of the test's fixture files.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testing/scratch_directory.h"

namespace runtimelang::lngtool::testing {

using namespace runtimelang::testing;  // the shared test support

struct ToolOutcome {
  int status;
  std::string out, err;
};

// The build puts the tool's path here and builds it before the tests.
inline fs::path ToolPath() { return LANG_LNGTOOL_PATH; }

inline std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// What the shell does around the tool: a command before it that limits it
/// ("ulimit -f 16"), and where its standard output goes instead of the outcome.
struct ToolShell {
  std::string before;
  std::string output;
};

/// Runs the tool in `dir` with `args`.
inline ToolOutcome RunTool(const fs::path& dir, const std::vector<std::string>& args,
                           const ToolShell& shell = {}) {
  const fs::path out = dir / ".out", err = dir / ".err";
  std::string command = "cd " + ShellQuoted(dir.string()) + " && ";
  if (!shell.before.empty()) command += shell.before + " && ";
  command += ShellQuoted(ToolPath());
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " >" + ShellQuoted(shell.output.empty() ? out.string() : shell.output) + " 2>" +
             ShellQuoted(err.string());
  const int status = std::system(command.c_str());
  ToolOutcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ScratchDirectory::ReadFile(out),
                      ScratchDirectory::ReadFile(err)};
  fs::remove(out);
  fs::remove(err);
  return outcome;
}

/// A fixture file's bytes: `name` below the test data directory.
inline std::string FixtureBytes(const std::string& name) {
  return ScratchDirectory::ReadFile(fs::path(LANG_TEST_DATA_DIR) / name);
}

class LngtoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(ToolPath())) << "lngtool is not built at " << ToolPath();
  }
  /// Copies the fixture `name` (below the test data directory) into the scratch
  /// directory as `as`, by default its file name.
  void Install(const std::string& name, std::string as = "") {
    if (as.empty()) as = fs::path(name).filename().string();
    dir_.Write(as, FixtureBytes(name));
  }
  ToolOutcome Run(const std::vector<std::string>& args, const ToolShell& shell = {}) {
    return RunTool(dir_.path(), args, shell);
  }

  ScratchDirectory dir_;
};

}  // namespace runtimelang::lngtool::testing
