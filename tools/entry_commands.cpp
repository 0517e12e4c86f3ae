// lngtool get, set and unset: one entry read or written as the engine does it.

#include <filesystem>
#include <iostream>

#include "profile/atomic_file.h"
#include "profile/file_system.h"
#include "profile/profile_batch.h"
#include "profile/profile_codec.h"
#include "tools/command.h"
#include "tools/entry_removal.h"
#include "tools/failure.h"
#include "tools/locked_rewrite.h"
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

// Whether a read of `section` and `key` in `bytes` finds an entry, empty or not.
bool HasEntry(const std::string& bytes, std::u16string_view section, std::u16string_view key) {
  const profile::ProfileFile file = profile::ProfileFile::ParseFor(bytes, section);
  const std::u16string section_form = file.LookupForm(section);
  const std::u16string key_form = file.LookupForm(key);
  bool found = false;
  std::size_t header_line = 0;
  bool in_section = file.LookupForm(u"") == section_form;
  file.ForEachEntry([&](const profile::ProfileEntryView& entry) {
    if (entry.header_line != header_line) {
      header_line = entry.header_line;
      in_section = file.LookupForm(entry.section) == section_form;
    }
    if (in_section && entry.read && file.LookupForm(entry.key) == key_form) found = true;
  });
  return found;
}

int RunGet(const Invocation& invocation) {
  const std::optional<EntryName> name = EntryOperands("get", invocation);
  if (!name) return kUsageError;
  const std::string_view file = invocation.operands[0];
  const profile::Result<std::string> bytes = profile::ReadFileBytes(FileOperand(file));
  if (!bytes) return CannotRead(file, bytes.error().code);
  const std::u16string value = profile::ProfileFile::ReadOnce(*bytes, name->section, name->key);
  // An empty value and a missing entry read alike; a translator must tell them apart.
  if (value.empty() && !HasEntry(*bytes, name->section, name->key)) {
    std::cerr << "lngtool: " << file << " has no entry " << text::ToUtf8(name->key) << " in ["
              << text::ToUtf8(name->section) << "]\n";
    return kProblems;
  }
  std::cout << text::ToUtf8(value) << "\n";
  return kOk;
}

// What a write under the file's lock came to.
struct EntryWrite {
  profile::TextEncoding encoding = profile::TextEncoding::Windows1251;
  std::optional<profile::WriteRefusal> refusal;
  std::string unstorable;  // why no line gives the value back, when none does
};

// The bytes of `bytes` (nullopt: a new file) with the entry written, or with every line
// of it that a read could find removed; nullopt when nothing changes or the write is
// refused.
std::optional<std::string> WrittenEntry(const std::optional<std::string>& bytes,
                                        const EntryName& name,
                                        const std::optional<std::u16string>& value,
                                        EntryWrite& write) {
  profile::ProfileFile file =
      bytes ? profile::ProfileFile::ParseFor(*bytes, name.section) : profile::ProfileFile();
  // The encoding as it is under the lock: a file converted meanwhile is written in its
  // new one.
  write.encoding = file.Encoding();
  if (value) {
    write.unstorable = WhyNotStorable(*value, write.encoding);
    if (!write.unstorable.empty()) return std::nullopt;
  }
  const profile::Result<bool> written = file.Write(name.section, name.key, value);
  if (!written) {
    write.refusal = written.error().refusal;
    return std::nullopt;
  }
  write.encoding = file.Encoding();  // a new file may have become UTF-8 for the value
  if (!*written) return std::nullopt;
  if (value) return file.Bytes();
  // A duplicate of the key would be what reads find next: it goes too.
  const profile::ProfileFile whole = profile::ProfileFile::Parse(*bytes);
  const RemovedKeys removed = {{whole.LookupForm(name.section), {whole.LookupForm(name.key)}}};
  return WithoutEntries(whole, removed);
}

int Write(const Invocation& invocation, const EntryName& name,
          const std::optional<std::u16string>& value) {
  const std::string_view file = invocation.operands[0];
  EntryWrite write;
  const LockedRewrite rewrite(
      file,
      [&](const std::optional<std::string>& bytes) {
        write = {};
        return WrittenEntry(bytes, name, value, write);
      },
      LockedRewrite::Missing::Made);
  if (!write.unstorable.empty()) {
    std::cerr << "lngtool set: VALUE cannot be written as given: " << write.unstorable << "; "
              << file << " is left as it is\n";
    return kUsageError;
  }
  if (write.refusal) {
    return CannotWrite(file, {profile::StoreError::NameRefused, write.refusal});
  }
  if (const int failure = rewrite.Failure(); failure != kOk) return failure;
  if (!value) return kOk;
  std::vector<std::string> described;
  for (const char32_t c : CharactersNotHeld(name.section + name.key + *value, write.encoding)) {
    described.push_back(DescribeCharacter(c, write.encoding));
  }
  if (described.empty()) return kOk;
  std::cerr << "lngtool: " << file << " is " << profile::EncodingName(write.encoding)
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
    "characters as the program reads it; an empty line when the entry is empty.\n"
    "Exit status: 0 done, 1 the entry is missing (said on standard error) or standard\n"
    "output cannot be written, 2 FILE cannot be read or an operand is not UTF-8.\n",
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
    "is Windows-1251, or UTF-8 with a byte-order mark when it cannot hold VALUE. FILE is\n"
    "replaced atomically.\n"
    "A get gives VALUE back as it was given: a VALUE with blanks or quotes at either\n"
    "end is written in double quotes, one with line breaks in triple quotes with them\n"
    "escaped. A VALUE that no line can give back, longer than 254 characters in a\n"
    "Windows-1251 file or with a character FILE's encoding cannot hold, is refused and\n"
    "nothing is written; so is a SECTION or KEY that would not read back as itself (a\n"
    "line break, \"=\" in KEY, KEY a header), or a write that would change the encoding\n"
    "FILE is read in.\n"
    "Exit status: 0 done; 1 not written, or written with \"?\" for characters of SECTION\n"
    "or KEY that FILE's encoding cannot hold (the encoding FILE has under its write\n"
    "lock); 2 nothing written: VALUE, SECTION or KEY refused, FILE cannot be read, or an\n"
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
    "Removes the entry's line, and every duplicate of it that a read would find next;\n"
    "the section's header stays. FILE is replaced atomically.\n"
    "Exit status: 0 done (or nothing to remove), 1 not written, 2 nothing written:\n"
    "SECTION or KEY would not read back as itself or FILE would change encoding, FILE\n"
    "cannot be read, or an operand is not UTF-8.\n",
    {},
    3,
    3,
    RunUnset,
};

}  // namespace runtimelang::lngtool
