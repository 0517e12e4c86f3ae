// lngtool's command line: the table of commands, their options and operands, and the
// help that describes them.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/command.h"

namespace runtimelang::lngtool {
namespace {

// PrintUsage lists the commands in this order, and RunCommandLine finds a command only if it
// stands here. The entries are addresses, which are constants, so the table doesn't depend on the
// order in which other files initialize their objects.
const Command* const kCommands[] = {&kGetCommand,     &kSetCommand,    &kUnsetCommand,
                                    &kCheckCommand,   &kStatsCommand,  &kUpdateCommand,
                                    &kConvertCommand, &kExportCommand, &kImportCommand};

std::string Spelled(const Option& option) {
  if (option.value_name.empty()) return std::string(option.name);
  return std::string(option.name) + " " + std::string(option.value_name);
}

void PrintUsageLine(std::ostream& out, const Command& command) {
  out << "lngtool " << command.name;
  for (const Option& option : command.options) {
    // Brackets mark what may be left out: convert shows as "lngtool convert [--from ENCODING] --to
    // ENCODING FILE".
    out << " " << (option.required ? Spelled(option) : "[" + Spelled(option) + "]");
  }
  out << " " << command.operands << "\n";
}

void PrintUsage(std::ostream& out) {
  out << "usage: lngtool COMMAND [OPTIONS] [--] OPERANDS...\n"
         "The translators' tool for language files (profile files in Windows-1251, or in\n"
         "UTF-8 or UTF-16 with a byte-order mark). Arguments are UTF-8; a FILE is taken\n"
         "relative to the current directory.\n"
         "Options come before the operands; \"--\" ends them.\n\n";
  for (const Command* command : kCommands) {
    out << "  ";
    PrintUsageLine(out, *command);
    out << "      " << command->summary << "\n";
  }
  out << "\n'lngtool COMMAND --help' tells more of each.\n"
         "Exit status: 0 all is well, 1 problems found (or a write failed), 2 a usage\n"
         "error or a file that cannot be read.\n";
}

void PrintCommandHelp(std::ostream& out, const Command& command) {
  out << "usage: ";
  PrintUsageLine(out, command);
  out << command.summary << ".\n\n" << command.details;
  if (!command.options.empty()) out << "\nOptions:\n";
  for (const Option& option : command.options) {
    out << "  " << Spelled(option) << "\n      " << option.summary << "\n";
  }
}

int UsageError(std::string_view message) {
  std::cerr << "lngtool: " << message << "\n"
            << "Try 'lngtool --help'.\n";
  return kUsageError;
}

int CommandUsageError(const Command& command, std::string_view message) {
  std::cerr << "lngtool " << command.name << ": " << message << "\nusage: ";
  PrintUsageLine(std::cerr, command);
  std::cerr << "Try 'lngtool " << command.name << " --help'.\n";
  return kUsageError;
}

// Only the full name matches, with no abbreviations. The pointer leads into the command's own
// option table, so it stays good as long as that table does.
const Option* FindOption(const Command& command, std::string_view name) {
  for (const Option& option : command.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Reads options, then operands, and calls the command only once its required options are there and
// the operand count is in range. Commands rely on this: RunSet reads operands[3] unchecked because
// its minimum is 4. The Invocation holds views into `args`, whose text must outlive the run.
int Run(const Command& command, std::span<const std::string_view> args) {
  Invocation invocation;
  // Options come before the operands: a value such as "--help" is an operand once the
  // first operand is given, and "--" ends the options for one that would come first.
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // An argument with a single dash, such as "-" or "-h", counts as an operand here.
    if (!arg.starts_with("--")) break;
    if (arg == "--") {
      ++i;
      break;
    }
    // Answered before the required options and operands are checked, so "convert --help" works
    // alone; a wrong option ahead of it is still reported first.
    if (arg == "--help") {
      PrintCommandHelp(std::cout, command);
      return kOk;
    }
    const std::size_t equals = arg.find('=');
    // "--to=utf-8" is looked up as "--to". Without "=", `equals` is npos and substr keeps the
    // whole argument.
    const Option* option = FindOption(command, arg.substr(0, equals));
    if (option == nullptr) return CommandUsageError(command, "unknown option " + std::string(arg));
    std::string_view value;
    if (option->value_name.empty()) {
      if (equals != std::string_view::npos) {
        return CommandUsageError(command, std::string(option->name) + " takes no value");
      }
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like: in "--to --help", "--help" is the
      // value. The increment keeps the loop from reading it again as an option.
      value = args[++i];
    } else {
      return CommandUsageError(command, std::string(option->name) + " needs a value");
    }
    // Repeated options are all kept, in the order given; Value depends on that order.
    invocation.options.emplace_back(option->name, value);
  }
  // `i` is now at the first operand, just past "--", or at the end, which leaves no operands.
  invocation.operands.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  for (const Option& option : command.options) {
    if (option.required && !invocation.Has(option.name)) {
      return CommandUsageError(command, "missing " + std::string(option.name));
    }
  }
  const std::size_t count = invocation.operands.size();
  if (count < command.min_operands || count > command.max_operands) {
    return CommandUsageError(command, "wrong number of operands");
  }
  return command.run(invocation);
}

}  // namespace

bool Invocation::Has(std::string_view option) const {
  for (const auto& [name, value] : options) {
    if (name == option) return true;
  }
  return false;
}

// Empty both for an option not given and for one given as "--from="; Has tells the two apart, so
// RunConvert asks it first.
std::string_view Invocation::Value(std::string_view option) const {
  std::string_view found;
  for (const auto& [name, value] : options) {
    if (name == option) found = value;  // the last one given counts
  }
  return found;
}

// "-h" is help only in place of a command. Command names are matched exactly, case included.
int RunCommandLine(std::span<const std::string_view> args) {
  if (args.empty()) return UsageError("missing command");
  if (args[0] == "--help" || args[0] == "-h") {
    PrintUsage(std::cout);
    return kOk;
  }
  for (const Command* command : kCommands) {
    if (command->name == args[0]) return Run(*command, args.subspan(1));
  }
  return UsageError("unknown command '" + std::string(args[0]) + "'");
}

}  // namespace runtimelang::lngtool
