// lngtool: reads and writes entries of language files from the command line, through
// the same profile-file layer as the engine, so a translator's script sees what the
// program sees.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/profile_batch.h"
#include "forms/text.h"

namespace {

// Exit statuses handed back by the command functions and main. PrintUsage spells out the same
// numbers in its last line, so a change here needs one there.
constexpr int kOk = 0;
constexpr int kWriteFailed = 1;
constexpr int kUsageError = 2;

using Arguments = std::span<const std::string_view>;

// One row of kCommands. main compares operand_count with what was typed before it calls run, which
// is why the command functions index their operands without checking the size.
struct Command {
  std::string_view name;
  std::string_view operands;  // as the usage line shows them
  std::string_view summary;
  std::size_t operand_count;
  int (*run)(Arguments operands);
};

// Arguments are UTF-8; the file name goes to the file system as it is.
std::filesystem::path FileOperand(std::string_view name) { return std::string(name); }

// Any status other than Failed counts as done, so a script sees 0 whether or not the write had
// something to change.
int WriteResult(engine::WriteStatus status, std::string_view file) {
  if (status != engine::WriteStatus::Failed) return kOk;
  std::cerr << "lngtool: cannot write " << file << "\n";
  return kWriteFailed;
}

// Returns kOk whatever the read gives, since ReadProfileString hands back a plain string and no
// status.
int Get(Arguments operands) {
  const std::u16string value = engine::ReadProfileString(
      FileOperand(operands[0]), forms::FromUtf8(operands[1]), forms::FromUtf8(operands[2]));
  std::cout << forms::ToUtf8(value) << "\n";
  return kOk;
}

int Set(Arguments operands) {
  const engine::WriteStatus status =
      engine::WriteProfileString(FileOperand(operands[0]), forms::FromUtf8(operands[1]),
                                 forms::FromUtf8(operands[2]), forms::FromUtf8(operands[3]));
  return WriteResult(status, operands[0]);
}

int Unset(Arguments operands) {
  // std::nullopt in the value's place asks for removal; an empty string, as in set FILE SECTION
  // KEY "", is a value to write instead.
  const engine::WriteStatus status =
      engine::WriteProfileString(FileOperand(operands[0]), forms::FromUtf8(operands[1]),
                                 forms::FromUtf8(operands[2]), std::nullopt);
  return WriteResult(status, operands[0]);
}

// Each operand_count must cover the highest index its function uses: Set reads operands[3], so it
// needs 4.
constexpr Command kCommands[] = {
    {"get", "FILE SECTION KEY", "print the entry's value as the engine reads it", 3, Get},
    {"set", "FILE SECTION KEY VALUE", "write the entry, creating file and section as needed", 4,
     Set},
    {"unset", "FILE SECTION KEY", "remove the entry", 3, Unset},
};

void PrintUsage(std::ostream& out) {
  out << "usage: lngtool COMMAND OPERANDS...\n"
         "Reads and writes entries of language files (Windows-1251 profile files).\n"
         "Arguments are UTF-8; FILE is taken relative to the current directory.\n\n";
  for (const Command& command : kCommands) {
    out << "  lngtool " << command.name << " " << command.operands << "\n      " << command.summary
        << "\n";
  }
  out << "\nExit status: 0 done, 1 a write failed, 2 a usage error.\n";
}

int UsageError(std::string_view message) {
  std::cerr << "lngtool: " << message << "\n"
            << "Try 'lngtool --help'.\n";
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  // The views point into argv, which lasts as long as the program, so nothing is copied.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("missing command");
  if (args[0] == "--help" || args[0] == "-h") {
    PrintUsage(std::cout);
    return kOk;
  }
  for (const Command& command : kCommands) {
    if (command.name != args[0]) continue;
    const Arguments operands = Arguments(args).subspan(1);
    // The count must match exactly: "set ru.lng S K" has 3 operands against 4 and ends with status
    // 2 before any file is touched. A value with spaces has to be quoted in the shell to stay one
    // operand.
    if (operands.size() != command.operand_count) {
      return UsageError("usage: lngtool " + std::string(command.name) + " " +
                        std::string(command.operands));
    }
    return command.run(operands);
  }
  return UsageError("unknown command '" + std::string(args[0]) + "'");
}
