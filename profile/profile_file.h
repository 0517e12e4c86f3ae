#pragma once
// One profile (INI) file held in memory: its bytes as lines, with an index of its
// sections and keys. Reads and writes follow the rules below, so that a file edited by
// hand reads as its translator meant it; a write changes only the bytes it concerns.
//
// Encoding: a file that begins with the byte-order mark of UTF-8, UTF-16LE or UTF-16BE
// is read and written in that encoding and keeps its mark; any other file, and a new
// one, is Windows-1251 (so one whose first bytes happen to be a mark reads as that
// encoding). The rules below hold alike in each, for characters rather than bytes.
//
// Reading rules:
//  - Lines end at CR LF, LF or a lone CR; a Ctrl-Z at the very end and everything after
//    a NUL on a line are ignored.
//  - A line whose first non-blank character is "[" and that holds a "]" is a section
//    header; the name is what stands between the "[" and the last "]", trimmed.
//  - Any other line with a "=" is an entry: key before the first "=", value after it,
//    both trimmed of blanks (space, tab, vertical tab, form feed). Other lines are no
//    entries. Lines before the first header belong to the section with the empty name.
//  - Names match whatever their letter case: Windows-1251 files fold as the runtime's
//    FoldCase does, Unicode files by Unicode's simple case folding. The first matching
//    section wins, and within it the first matching key. A requested name is matched
//    trimmed and as the encoding stores it (so "Ω" finds "[?]" in Windows-1251, the
//    section a write of "Ω" made there).
//  - One pair of matching quotes (" or ') around the trimmed value is removed, or a value
//    in triple quotes has its escapes undone (profile/value_form.h). In a Windows-1251
//    file the value is cut to kMaxValueLength characters (a surrogate pair is one);
//    files with a byte-order mark read it whole.
//
// Writing rules:
//  - An existing key gets the line key=value, the key spelled as in the file; when the
//    trimmed value there already is the value written, nothing changes. A last line
//    without a line break that comes to end in a Ctrl-Z gets one, so that the Ctrl-Z
//    stays part of the value.
//  - A new key goes right after the last entry of its section (after the header of an
//    empty section; at the file's start for the empty name when the file starts with a
//    header); a new section goes at the end of the file, after a line break if the file
//    lacked a final one, but before a final Ctrl-Z. New lines use the line break of the
//    file's first line, CR LF in a new file.
//  - The null value removes the key's line; the header stays.
//  - A value is written so that a read gives it back: in quotes when it has blanks or
//    quotes at its ends, in triple quotes with its line breaks escaped when it holds any
//    (profile/value_form.h). A value with a character that the file's encoding cannot
//    hold is refused, in a file that exists; a new file becomes UTF-8 for it instead.
//  - A write is refused, and nothing changes, when its section or key would not read
//    back as the same entry: a name that holds CR, LF or NUL, a key that holds "=", a
//    key that begins with "[" (after blanks) on a line that would hold a "]". So is one
//    that would make a file without a byte-order mark begin with one (a first line that
//    begins "яю" in Windows-1251), which would change the encoding it is read in.
//    Blanks around a name are no reason: lookups trim the requested name too.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/byte_sink.h"
#include "profile/error.h"
#include "profile/profile_entry_view.h"
#include "profile/result.h"
#include "profile/text_encoding.h"

namespace runtimelang::profile {

inline constexpr std::size_t kMaxValueLength = 254;

class ProfileModel;

/// One entry line of a file, for tools that report on files.
struct ProfileEntry {
  std::size_t line;        // from 1, the first line after a byte-order mark
  std::u16string section;  // as its header spells it, trimmed; "" before the first header
  std::u16string key;      // as spelled, trimmed
  std::u16string raw;      // all after the "=" up to the line end or a NUL, untouched
  std::u16string value;    // what a read returns
  bool read;               // whether a read of its section and key finds this entry
};

class ProfileFile {
 public:
  /// An empty file, as a file that does not exist yet: it is Windows-1251 while every
  /// text written fits that code page and holds at most kMaxValueLength characters, and
  /// becomes UTF-8 with a byte-order mark at the first that does not.
  ProfileFile();
  /// The file whose contents are `bytes`.
  static ProfileFile Parse(std::string bytes);
  /// The file whose contents are `bytes`, for reads and writes of `section` alone, which
  /// then cost little for the rest of the file: what a single write needs.
  static ProfileFile ParseFor(std::string bytes, std::u16string_view section);

  ProfileFile(ProfileFile&&) noexcept;
  ProfileFile& operator=(ProfileFile&&) noexcept;
  ~ProfileFile();

  /// The value of `key` in `section` as a profile read returns it; "" when missing.
  std::u16string Read(std::u16string_view section, std::u16string_view key) const;
  /// Where reads of `section` look, for ReadIn: many reads of one section find it once.
  /// Valid until the next write.
  std::uint32_t SectionOf(std::u16string_view section) const;
  /// Read of `key` in the section that SectionOf found.
  std::u16string ReadIn(std::uint32_t section, std::u16string_view key) const;
  /// What Read of the file `bytes` would return, found in one pass over them without a
  /// model: a single read of a file costs little beyond its bytes, whatever their shape.
  static std::u16string ReadOnce(std::string_view bytes, std::u16string_view section,
                                 std::u16string_view key);

  /// One profile write: `value` under `key` in `section`, or the key removed when
  /// `value` is nullopt. Returns whether the file's bytes changed. A write whose section
  /// or key would not read back as the same entry, or that would change the encoding the
  /// file is read in, is refused: nothing changes, and the error (StoreError::NameRefused)
  /// holds the refusal.
  [[nodiscard]] Result<bool> Write(std::u16string_view section, std::u16string_view key,
                                   const std::optional<std::u16string>& value);

  /// The file's bytes as they are now.
  std::string Bytes() const;
  /// The same bytes handed to `sink` line by line; false when it took them not all.
  bool WriteTo(ByteSink& sink) const;

  TextEncoding Encoding() const;

  /// Every entry line, in file order.
  std::vector<ProfileEntry> Entries() const;
  /// The same entries handed to `visit` one at a time, for a file too large to hold
  /// them all as texts at once.
  void VisitEntries(const std::function<void(const ProfileEntry&)>& visit) const;
  /// The same entries as views, so that the entries of a section share its name.
  void ForEachEntry(const std::function<void(const ProfileEntryView&)>& visit) const;

  /// The form under which this file looks a section or key name up: two names find
  /// the same section (or key of a section) exactly when their forms are equal.
  std::u16string LookupForm(std::u16string_view name) const;

 private:
  explicit ProfileFile(std::unique_ptr<ProfileModel> model);
  void BecomeUtf8();
  std::unique_ptr<ProfileModel> model_;
  bool new_file_ = false;  // not there yet: its encoding may still change
};

}  // namespace runtimelang::profile
