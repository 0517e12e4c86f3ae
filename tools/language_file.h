#pragma once
// A language file as the commands that report on it see it: its model, its entries,
// and the entry a read of a section and key finds.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile/profile_codec.h"
#include "profile/profile_file.h"

namespace runtimelang::lngtool {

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
  const profile::ProfileCodec& codec() const { return profile::CodecFor(file_.Encoding()); }
  const std::vector<profile::ProfileEntry>& entries() const { return entries_; }

  /// The entry that a read of `section` and `key` finds here; null when none.
  const profile::ProfileEntry* Find(std::u16string_view section, std::u16string_view key) const;
  /// Whether `section` names the same section here as `other` does.
  bool SameSection(std::u16string_view section, std::u16string_view other) const;

 private:
  LanguageFile(std::string name, std::string bytes);
  std::u16string IndexKey(std::u16string_view section, std::u16string_view key) const;

  std::string name_;
  std::string bytes_;
  profile::ProfileFile file_;
  std::vector<profile::ProfileEntry> entries_;
  std::unordered_map<std::u16string, std::size_t> read_;  // IndexKey: index in entries_
};

/// The two sections with a meaning of their own: "General" holds the language's name
/// and its translator, "Strings" texts the program asks for by name.
constexpr std::u16string_view kGeneralSection = u"General";
constexpr std::u16string_view kStringsSection = u"Strings";

}  // namespace runtimelang::lngtool
