// lngtool get, set and unset: one entry read or written as the engine does it.

#include <filesystem>
#include <iostream>

#include "profile/atomic_file.h"
#include "profile/profile_batch.h"
#include "tools/command.h"
#include "tools/report.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool {
namespace {

// Arguments are UTF-8; the file name goes to the file system as it is.
std::filesystem::path FileOperand(std::string_view name) { return std::string(name); }

int RunGet(const Invocation& invocation) {
  const std::vector<std::string_view>& operands = invocation.operands;
  const std::optional<std::string> bytes = profile::ReadWholeFile(FileOperand(operands[0]));
  if (!bytes) {
    std::cerr << "lngtool: cannot read " << operands[0] << "\n";
    return kUsageError;
  }
  const std::u16string value = profile::ProfileFile::Parse(*bytes).Read(
      text::FromUtf8(operands[1]), text::FromUtf8(operands[2]));
  std::cout << text::ToUtf8(value) << "\n";
  return kOk;
}

int Write(const Invocation& invocation, const std::optional<std::u16string>& value) {
  const std::vector<std::string_view>& operands = invocation.operands;
  const std::filesystem::path path = FileOperand(operands[0]);
  const std::u16string section = text::FromUtf8(operands[1]);
  const std::u16string key = text::FromUtf8(operands[2]);
  profile::WriteError error;
  if (profile::WriteProfileString(path, section, key, value, error) ==
      profile::WriteStatus::Failed) {
    // A name the file cannot hold as itself is the caller's to change: nothing was written.
    if (error.refusal) {
      std::cerr << "lngtool: cannot write " << operands[0] << ": " << error.Message() << "\n";
      return kUsageError;
    }
    std::cerr << "lngtool: cannot write " << operands[0] << "\n";
    return kProblems;
  }
  if (!value) return kOk;
  // A file without a mark is Windows-1251: say what came out as "?".
  const std::optional<std::string> bytes = profile::ReadWholeFile(path);
  const profile::TextEncoding encoding =
      bytes ? profile::ProfileFile::Parse(*bytes).Encoding() : profile::TextEncoding::Windows1251;
  std::vector<std::string> described;
  for (const char32_t c : CharactersNotHeld(section + key + *value, encoding)) {
    described.push_back(DescribeCharacter(c, encoding));
  }
  if (described.empty()) return kOk;
  std::cerr << "lngtool: " << operands[0] << " is " << profile::EncodingName(encoding)
            << ", which cannot hold " << ListOf(described) << ": written as \"?\"\n";
  return kProblems;
}

int RunSet(const Invocation& invocation) {
  return Write(invocation, text::FromUtf8(invocation.operands[3]));
}

int RunUnset(const Invocation& invocation) { return Write(invocation, std::nullopt); }

}  // namespace

const Command kGetCommand = {
    "get",
    "FILE SECTION KEY",
    "print the entry's value as the engine reads it",
    "Prints the value on standard output in UTF-8, trimmed, unquoted and cut to 254\n"
    "characters as the program reads it; an empty line when the entry is missing.\n"
    "Exit status: 0 done, 2 FILE cannot be read.\n",
    {},
    3,
    3,
    RunGet,
};

const Command kSetCommand = {
    "set",
    "FILE SECTION KEY VALUE",
    "write the entry, creating file and section as needed",
    "Writes as the program does: an existing entry in place, a new key at the end of its\n"
    "section, a new section at the end of the file. FILE keeps its encoding; a new file\n"
    "is Windows-1251. FILE is replaced atomically.\n"
    "Exit status: 0 done, 1 not written, or written with \"?\" for characters FILE's\n"
    "encoding cannot hold; 2 nothing written, SECTION or KEY would not read back as\n"
    "itself (a line break, \"=\" in KEY, KEY a header) or FILE would change encoding.\n",
    {},
    4,
    4,
    RunSet,
};

const Command kUnsetCommand = {
    "unset",
    "FILE SECTION KEY",
    "remove the entry",
    "Removes the entry's line; the section's header stays. FILE is replaced atomically.\n"
    "Exit status: 0 done (or nothing to remove), 1 not written, 2 nothing written,\n"
    "SECTION or KEY would not read back as itself or FILE would change encoding.\n",
    {},
    3,
    3,
    RunUnset,
};

}  // namespace runtimelang::lngtool
