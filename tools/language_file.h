#pragma once
// A language file as the commands that report on it see it: its model, its entries,
// and the entry a read of a section and key finds.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile/profile_file.h"

namespace runtimelang::lngtool {

/// One entry line of a language file, as profile::ProfileEntry but for its section's
/// name, which the entries of one section share: a long name costs once, not once an
/// entry.
struct FileEntry {
  std::size_t line;             // from 1, the first line after a byte-order mark
  std::u16string_view section;  // as its header spells it; kept by the LanguageFile
  std::size_t section_index;    // which of the file's sections, in file order
  std::u16string key;           // as spelled, trimmed
  std::u16string raw;           // all after the "=" up to the line end or a NUL
  std::u16string value;         // what a read answers
  bool read;                    // whether a read of its section and key finds this entry
};

/// Looks entries of another file up in one, folding each of their sections' names
/// once, not once for each entry.
class EntryFinder;

class LanguageFile {
 public:
  /// The file named `name` on the command line; nullopt, with a message on standard
  /// error, when it cannot be read.
  static std::optional<LanguageFile> Load(std::string_view name);
  /// The file named `name` whose contents are `bytes`.
  static LanguageFile FromBytes(std::string name, std::string bytes);

  const std::string& name() const { return name_; }
  const std::string& bytes() const { return bytes_; }
  const profile::ProfileFile& file() const { return file_; }
  const std::vector<FileEntry>& entries() const { return entries_; }

  /// Whether `entry`, one of this file's, is in a section named `name`: without folding
  /// the section's name again for each of its entries.
  bool InSection(const FileEntry& entry, std::u16string_view name) const;

  /// Which section reads of `section` look into here; nullopt when there is none.
  std::optional<std::size_t> SectionId(std::u16string_view section) const;
  /// The entry that a read of `key` in the section `SectionId` gave finds; null when none.
  const FileEntry* FindIn(std::size_t section_id, std::u16string_view key) const;

 private:
  LanguageFile(std::string name, std::string bytes);
  std::u16string IndexKey(std::size_t section_id, std::u16string_view key) const;

  std::string name_;
  std::string bytes_;
  profile::ProfileFile file_;
  std::deque<std::u16string> sections_;        // names, which stay where they are as it grows
  std::vector<std::u16string> section_forms_;  // their lookup forms
  std::vector<FileEntry> entries_;
  // Lookup form: the first section of the name, which reads look into.
  std::unordered_map<std::u16string, std::size_t> section_ids_;
  std::unordered_map<std::u16string, std::size_t> read_;  // IndexKey: index in entries_
};

class EntryFinder {
 public:
  explicit EntryFinder(const LanguageFile& in) : in_(in) {}
  /// The entry of `in` that a read of `entry`'s section and key finds; null when none.
  const FileEntry* Find(const FileEntry& entry);

 private:
  const LanguageFile& in_;
  const char16_t* section_ = nullptr;  // the last section looked up, kept by its file
  std::optional<std::size_t> id_;
};

/// The two sections with a meaning of their own: "General" holds the language's name
/// and its translator, "Strings" texts the program asks for by name.
constexpr std::u16string_view kGeneralSection = u"General";
constexpr std::u16string_view kStringsSection = u"Strings";

}  // namespace runtimelang::lngtool
