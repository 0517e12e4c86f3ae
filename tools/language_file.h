#pragma once
// A language file as the commands that report on it see it: its entries, and the entry
// a read of a section and key finds. It holds the file's characters once and, for each
// entry line, only where it stands: an entry's key, text and value are made from its
// line when they are asked for, so that a whole file costs little beyond its bytes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_codec.h"
#include "profile/profile_line.h"
#include "profile/text_encoding.h"

namespace runtimelang::lngtool {

/// One entry line of a language file, as profile::ProfileEntry but for its section's
/// name, which the entries of one section share (a long name costs once, not once an
/// entry), and all after its "=", which LanguageFile::RawOf gives: a long line is not
/// held twice.
struct FileEntry {
  std::size_t line;             // from 1, the first line after a byte-order mark
  std::size_t index;            // which of the file's entries, in file order
  std::u16string_view section;  // as its header spells it; kept by the LanguageFile
  std::size_t section_index;    // which of the file's sections, in file order
  std::u16string key;           // as spelled, trimmed
  std::u16string value;         // what a read answers
  bool read;                    // whether a read of its section and key finds this entry
};

class LanguageFile {
 public:
  /// What a file is loaded for: to look its entries up by name, or only to go through
  /// them (by index or in order), as a template is that export and import walk. Such a
  /// file keeps no index of its keys: FindIn finds nothing in it.
  enum class Use { Lookups, WalkOnly };

  /// The file named `name` on the command line; nullopt, with a message on standard
  /// error, when it cannot be read.
  static std::optional<LanguageFile> Load(std::string_view name, Use use = Use::Lookups);
  /// The file named `name` whose contents are `bytes`.
  static LanguageFile FromBytes(std::string name, std::string bytes);
  /// The same for `bytes` that the caller keeps for as long as the file is used: they
  /// are not copied.
  /// `as`, when given, is what a file without a byte-order mark is read as instead of
  /// Windows-1251.
  static LanguageFile Over(std::string name, std::string_view bytes,
                           const profile::ProfileCodec* as = nullptr);

  LanguageFile(LanguageFile&&) noexcept;
  LanguageFile& operator=(LanguageFile&&) noexcept;
  ~LanguageFile();

  const std::string& name() const { return name_; }
  /// The file's bytes, mark and all.
  std::string_view bytes() const { return owns_ ? std::string_view(owned_) : outside_; }
  profile::TextEncoding Encoding() const { return codec_->Encoding(); }
  /// The form under which this file looks a section or key name up (as
  /// profile::ProfileFile::LookupForm): equal forms find the same entry.
  std::u16string LookupForm(std::u16string_view name) const;

  /// How many entry lines the file has.
  std::size_t size() const { return entries_.size(); }
  /// The entry line `index`, in file order.
  FileEntry Entry(std::size_t index) const;
  /// The same with an empty value, for a caller that compares lines, not what they read.
  FileEntry EntryWithoutValue(std::size_t index) const;
  /// Whether a read of its section and key finds the entry line `index`.
  bool IsRead(std::size_t index) const { return read_[index]; }
  /// All after the "=" of `entry`, one of this file's, up to the line end or a NUL.
  std::u16string RawOf(const FileEntry& entry) const;
  /// Every entry line in file order, each made once.
  template <class Visit>
  void ForEachEntry(Visit visit) const {
    std::size_t section = 0;  // found going along, not looked up for each entry
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      while (section + 1 < sections_.size() && sections_[section + 1].first_entry <= i) ++section;
      visit(EntryIn(section, i));
    }
  }

  /// Whether `entry`, one of this file's, is in a section named kGeneralSection, or
  /// kStringsSection: any section of the name, not only the one reads look into.
  bool InGeneral(const FileEntry& entry) const;
  bool InStrings(const FileEntry& entry) const;

  /// Which section reads of `section` look into here; nullopt when there is none.
  std::optional<std::size_t> SectionId(std::u16string_view section) const;
  /// The entry that a read of `key` in the section `SectionId` gave finds; nullopt when
  /// none.
  std::optional<FileEntry> FindIn(std::size_t section_id, std::u16string_view key) const;

 private:
  // Where an entry line stands in the file's characters, and which line of the file it
  // is: the low 32 bits of each, the high ones in begin_wraps_ and number_wraps_.
  struct EntryLine {
    std::uint32_t begin, number;
  };
  struct Section {
    std::uint32_t name_end;     // in names_, where the name of the section before it ends
    std::uint32_t first_entry;  // the index of its first entry line, or of the next one's
  };
  // A name's hash and what it names: an entry, or a section.
  struct NameRef {
    std::uint32_t hash;
    std::uint32_t at;
  };

  LanguageFile(std::string name, std::string owned, std::string_view outside, bool owns,
               const profile::ProfileCodec* as);
  std::string_view Chars() const { return bytes().substr(chars_begin_, chars_size_); }
  template <class Char>
  void Parse(std::basic_string_view<Char> text);
  template <class Char>
  FileEntry EntryOf(std::basic_string_view<Char> text, std::size_t section, std::size_t index,
                    bool with_value) const;
  // Entry, for the entry `index` of `section`.
  FileEntry EntryIn(std::size_t section, std::size_t index) const;
  // The line of the entry `index`, without its line end.
  template <class Char>
  std::basic_string_view<Char> LineOf(std::basic_string_view<Char> text, std::size_t index) const;
  std::u16string_view NameOf(std::size_t section) const;
  std::size_t SectionOfEntry(std::size_t index) const;
  std::uint64_t BeginOf(std::size_t index) const;
  std::uint64_t NumberOf(std::size_t index) const;
  std::u16string KeyForm(std::size_t index) const;  // FoldName of the entry's key
  std::u16string SectionForm(std::size_t section) const;

  std::string name_;
  bool owns_;  // whether the bytes are owned_ or the caller's, outside_
  std::string owned_;
  std::string_view outside_;
  const profile::ProfileCodec* codec_;
  profile::NameFolding folding_;
  bool utf16_;
  std::size_t chars_begin_, chars_size_;  // of a file of bytes: after the mark, before the trailer
  std::u16string units_;                  // of a UTF-16 file: the same as its units
  std::vector<EntryLine> entries_;
  // The entries at which the high bits of their begin, or of their line's number, grow
  // by one: none in a file below 4 GB.
  std::vector<std::uint32_t> begin_wraps_, number_wraps_;
  std::vector<Section> sections_;  // the nameless one before the first header first
  std::u16string names_;           // of the sections, decoded, one after the other
  // By section: whether it is named kGeneralSection, kStringsSection.
  std::vector<bool> general_, strings_;
  std::vector<bool> read_;  // by entry
  // The first section of each name, and the entries that reads find, each sorted by
  // hash, then place; an entry's hash is of its key's form and its section.
  std::vector<NameRef> section_names_, read_keys_;
};

/// One line of a file's bytes, as the store's parser splits them.
struct FileLine {
  std::size_t number;           // from 1, the first line after a byte-order mark
  std::u16string_view content;  // decoded, without its line end
  std::string_view bytes;       // with its line end
  std::size_t content_bytes;    // of `bytes`, those before the line end
};

/// Hands each line of `bytes`, a whole file, to `visit` in order, decoded in the
/// encoding its mark (or `as`, for a file without one) says; returns the bytes after
/// the last line: a final Ctrl-Z, and a UTF-16 file's odd byte.
std::string_view ForEachLine(std::string_view bytes,
                             const std::function<void(const FileLine&)>& visit,
                             const profile::ProfileCodec* as = nullptr);

/// Looks entries of another file up in one, finding each of their sections once, not
/// once for each entry; the entries it is given are all of one file.
class EntryFinder {
 public:
  explicit EntryFinder(const LanguageFile& in) : in_(in) {}
  /// The entry of `in` that a read of `entry`'s section and key finds; nullopt when none.
  std::optional<FileEntry> Find(const FileEntry& entry);

 private:
  const LanguageFile& in_;
  std::optional<std::size_t> section_;  // the section index of the last entry looked up
  std::optional<std::size_t> id_;
};

/// The two sections with a meaning of their own: "General" holds the language's name
/// and its translator, "Strings" texts the program asks for by name.
constexpr std::u16string_view kGeneralSection = u"General";
constexpr std::u16string_view kStringsSection = u"Strings";

}  // namespace runtimelang::lngtool
