#pragma once
// Runs the built lngtool as a program of its own, so that a case counts only the tool's
// work: its output goes to /dev/null, and the processor time it used comes from wait4.

#include <filesystem>
#include <string>
#include <vector>

namespace runtimelang::bench {

struct ToolRun {
  int status;      // the exit status, -1 if it did not run or did not exit
  double seconds;  // of the processor, user and system
};

/// Runs lngtool with `args` in `directory`, with `variables` ("NAME=value") added to this
/// program's environment.
ToolRun RunLngtool(const std::filesystem::path& directory, std::vector<std::string> args,
                   std::vector<std::string> variables = {});

}  // namespace runtimelang::bench
