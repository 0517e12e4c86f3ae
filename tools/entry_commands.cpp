// lngtool get, set and unset: one entry read or written as the engine does it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "profile/atomic_file.h"
#include "profile/file_system.h"
#include "profile/profile_batch.h"
#include "profile/profile_codec.h"
#include "tools/command.h"
#include "tools/failure.h"
#include "tools/report.h"
#include "tools/stored_value.h"
#include "tools/text_operand.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool {
namespace {

// Arguments are UTF-8; the file name goes to the file system as it is.
std::filesystem::path FileOperand(std::string_view name) { return std::string(name); }

// The section and key operands, which follow FILE.
struct EntryName {
  std::u16string section, key;
};

std::optional<EntryName> EntryOperands(std::string_view command, const Invocation& invocation) {
  std::optional<std::u16string> section = TextOperand(command, "SECTION", invocation.operands[1]);
  if (!section) return std::nullopt;
  std::optional<std::u16string> key = TextOperand(command, "KEY", invocation.operands[2]);
  if (!key) return std::nullopt;
  return EntryName{std::move(*section), std::move(*key)};
}

// The encoding a write into `path` uses: its byte-order mark tells, and a file
// without one, or a new file, is Windows-1251. O_NONBLOCK: a FIFO in its place must
// not hang the tool, whose write then fails.
profile::TextEncoding EncodingOf(const std::filesystem::path& path) {
  char mark[3];
  ssize_t got = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat status;
  if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    got = std::max<ssize_t>(::read(fd, mark, sizeof mark), 0);
  }
  if (fd >= 0) ::close(fd);
  return profile::DetectCodec(std::string_view(mark, static_cast<std::size_t>(got))).Encoding();
}

int RunGet(const Invocation& invocation) {
  const std::optional<EntryName> name = EntryOperands("get", invocation);
  if (!name) return kUsageError;
  const profile::Result<std::string> bytes =
      profile::ReadFileBytes(FileOperand(invocation.operands[0]));
  if (!bytes) return CannotRead(invocation.operands[0], bytes.error().code);
  const std::u16string value = profile::ProfileFile::ReadOnce(*bytes, name->section, name->key);
  std::cout << text::ToUtf8(value) << "\n";
  return kOk;
}

int Write(const Invocation& invocation, const EntryName& name,
          const std::optional<std::u16string>& value) {
  const std::string_view file = invocation.operands[0];
  const std::filesystem::path path = FileOperand(file);
  const profile::TextEncoding encoding = EncodingOf(path);
  if (value) {
    if (const std::string why = WhyNotStorable(*value, encoding); !why.empty()) {
      std::cerr << "lngtool set: VALUE cannot be written as given: " << why << "; " << file
                << " is left as it is\n";
      return kUsageError;
    }
  }
  profile::WriteError error;
  const profile::WriteStatus status =
      profile::WriteProfileString(path, name.section, name.key,
                                  value ? std::optional(StoredValue(*value)) : std::nullopt, error);
  if (status == profile::WriteStatus::Failed) return CannotWrite(file, error);
  if (!value) return kOk;
  std::vector<std::string> described;
  // A new file may have become UTF-8 for the value.
  const profile::TextEncoding written_in = EncodingOf(path);
  for (const char32_t c : CharactersNotHeld(name.section + name.key + *value, written_in)) {
    described.push_back(DescribeCharacter(c, written_in));
  }
  if (described.empty()) return kOk;
  std::cerr << "lngtool: " << file << " is " << profile::EncodingName(written_in)
            << ", which cannot hold " << ListOf(described) << ": written as \"?\"\n";
  return kProblems;
}

int RunSet(const Invocation& invocation) {
  const std::optional<EntryName> name = EntryOperands("set", invocation);
  if (!name) return kUsageError;
  const std::optional<std::u16string> value = TextOperand("set", "VALUE", invocation.operands[3]);
  if (!value) return kUsageError;
  return Write(invocation, *name, value);
}

int RunUnset(const Invocation& invocation) {
  const std::optional<EntryName> name = EntryOperands("unset", invocation);
  if (!name) return kUsageError;
  return Write(invocation, *name, std::nullopt);
}

}  // namespace

const Command kGetCommand = {
    "get",
    "FILE SECTION KEY",
    "print the entry's value as the engine reads it",
    "Prints the value on standard output in UTF-8, trimmed, unquoted and cut to 254\n"
    "characters as the program reads it; an empty line when the entry is missing.\n"
    "Exit status: 0 done, 1 standard output cannot be written, 2 FILE cannot be read\n"
    "or an operand is not UTF-8.\n",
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
    "A get gives VALUE back as it was given: a VALUE with blanks at either end, or in\n"
    "quotes, is written in double quotes, which a read takes away. A VALUE that no\n"
    "line can give back, one with a line break or longer than 254 characters, is\n"
    "refused and nothing is written; so is a SECTION or KEY that would not read back\n"
    "as itself (a line break, \"=\" in KEY, KEY a header), or a write that would change\n"
    "the encoding FILE is read in.\n"
    "Exit status: 0 done; 1 not written, or written with \"?\" for characters FILE's\n"
    "encoding cannot hold; 2 nothing written: VALUE, SECTION or KEY refused, or an\n"
    "operand is not UTF-8.\n",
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
    "Exit status: 0 done (or nothing to remove), 1 not written, 2 nothing written:\n"
    "SECTION or KEY would not read back as itself or FILE would change encoding, or an\n"
    "operand is not UTF-8.\n",
    {},
    3,
    3,
    RunUnset,
};

}  // namespace runtimelang::lngtool
