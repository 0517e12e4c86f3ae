#pragma once
// What every lngtool command shares: how it is declared in the command table, what it
// is given, and the exit statuses it answers.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runtimelang::lngtool {

constexpr int kOk = 0;          // all is well
constexpr int kProblems = 1;    // the command found problems, or a write failed
constexpr int kUsageError = 2;  // a wrong command line, or a file that cannot be read

struct Option {
  std::string_view name;        // "--to"
  std::string_view value_name;  // "ENCODING"; "" for a flag
  std::string_view summary;
  bool required = false;
};

/// A command line after its command name: options by name, then the operands.
struct Invocation {
  std::vector<std::pair<std::string_view, std::string_view>> options;
  std::vector<std::string_view> operands;

  bool Has(std::string_view option) const;
  std::string_view Value(std::string_view option) const;
};

struct Command {
  std::string_view name;
  std::string_view operands;  // as the usage line shows them
  std::string_view summary;
  std::string_view details;  // what --help adds to the usage line
  std::span<const Option> options;
  std::size_t min_operands, max_operands;
  int (*run)(const Invocation& invocation);
};

extern const Command kGetCommand;
extern const Command kSetCommand;
extern const Command kUnsetCommand;
extern const Command kCheckCommand;
extern const Command kStatsCommand;
extern const Command kUpdateCommand;
extern const Command kConvertCommand;
extern const Command kExportCommand;
extern const Command kImportCommand;

/// Runs the command that `args` (the arguments after the program's name) ask for;
/// answers the exit status.
int RunCommandLine(std::span<const std::string_view> args);

}  // namespace runtimelang::lngtool
