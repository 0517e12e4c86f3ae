#pragma once
// What ProfileFile keeps of a file: its characters as read (the bytes of a Windows-1251
// or UTF-8 file, the units of a UTF-16 one, decoded once here) and its sections in file
// order, each with a vector of its lines, its header first. Every header and every entry
// is a line of its own; lines that are neither (blank lines, comments) join the line of
// that kind before them, since no read or write looks into them. Each section has a
// lookup from folded key to its entry, and the file one from folded section name to its
// first section: both made as the lines are parsed and kept as writes go, so that reads
// change nothing and may run on several threads at once. A write edits its section's
// vector; the bytes are made again when they are asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/byte_sink.h"
#include "profile/error.h"
#include "profile/profile_codec.h"
#include "profile/profile_entry_view.h"
#include "profile/profile_line.h"
#include "profile/profile_names.h"
#include "profile/result.h"
#include "profile/text_encoding.h"

namespace runtimelang::profile {

class ProfileModel {
 public:
  virtual ~ProfileModel() = default;
  virtual std::u16string Read(std::u16string_view section, std::u16string_view key) const = 0;
  /// Where reads of `section` look, for ReadIn; valid until the next write.
  virtual std::uint32_t SectionOf(std::u16string_view section) const = 0;
  /// Read of `key` in the section that SectionOf found.
  virtual std::u16string ReadIn(std::uint32_t section, std::u16string_view key) const = 0;
  /// Whether the bytes changed; a refused write changes nothing.
  virtual Result<bool> Write(std::u16string_view section, std::u16string_view key,
                             const std::optional<std::u16string>& value) = 0;
  virtual bool WriteTo(ByteSink& sink) const = 0;
  virtual void ForEachEntry(const std::function<void(const ProfileEntryView&)>& visit) const = 0;
  virtual const ProfileCodec& Codec() const = 0;
  /// Whether the last write left lines that parsing the bytes would split or read
  /// otherwise (a lone CR come before an empty line, a first line that became a
  /// byte-order mark): the caller then parses the bytes again.
  virtual bool MustBeParsedAgain() const = 0;

  /// A model of the file whose contents are `bytes`; for reads and writes of the
  /// section `focus` alone when one is given.
  static std::unique_ptr<ProfileModel> Parse(std::string bytes,
                                             std::optional<std::u16string_view> focus = {});
};

/// What a read returns for an entry whose trimmed value is `value`, in the file's
/// characters (profile/value_form.h); in Windows-1251 cut to kMaxValueLength characters.
template <class Char>
std::u16string AnswerOf(const ProfileCodec& codec, std::basic_string_view<Char> value);

template <class Char>
class LineModel final : public ProfileModel {
 public:
  using View = std::basic_string_view<Char>;
  using Text = std::basic_string<Char>;

  /// `text`: the file's characters after its mark, without its trailer. A model that
  /// has a `focus` (the lookup form of a section name) is for reads and writes of that
  /// section alone: every line outside it joins the lines that no read looks into, and
  /// lookups go through its lines without making a lookup, as a single write needs.
  LineModel(const ProfileCodec& codec, Text text, std::string trailer,
            std::optional<std::u16string> focus);

  std::u16string Read(std::u16string_view section, std::u16string_view key) const override;
  std::uint32_t SectionOf(std::u16string_view section) const override;
  std::u16string ReadIn(std::uint32_t section, std::u16string_view key) const override;
  Result<bool> Write(std::u16string_view section, std::u16string_view key,
                     const std::optional<std::u16string>& value) override;
  bool WriteTo(ByteSink& sink) const override;
  void ForEachEntry(const std::function<void(const ProfileEntryView&)>& visit) const override;
  const ProfileCodec& Codec() const override { return *codec_; }
  bool MustBeParsedAgain() const override { return stale_; }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Line {
    std::uint64_t begin;    // in text_, or in written_ for a line written since
    std::uint32_t size;     // with the line end of its (last) line
    std::uint8_t end_size;  // of that line end: 0 on a last line without one
    LineKind kind;
    bool written;
  };
  // A name's hash and where it stands: a line of a section or a section.
  struct NameRef {
    std::uint32_t hash;
    std::uint32_t at;
    friend bool operator<(const NameRef& a, const NameRef& b) {
      return a.hash < b.hash || (a.hash == b.hash && a.at < b.at);
    }
  };
  struct Section {
    // Its lines in file order; the first is its header, but in the nameless section
    // before the first header.
    std::vector<Line> lines;
    // The first entry of each key, sorted by hash, then line; none with a focus.
    std::vector<NameRef> keys;
  };
  // A line of the file: its section and its place there.
  struct Place {
    std::uint32_t section;
    std::uint32_t line;
  };
  // An entry that a lookup found, parsed.
  struct FoundKey {
    std::uint32_t line = kNone;
    LineParts<Char> parts;
  };

  void Parse();
  void ParseLines();
  void StartSection();
  void AddLine(std::uint64_t begin, LineSpan span, const LineParts<Char>& parts);
  // What a line of `kind` counts as in a model with a focus.
  LineKind InFocus(const LineParts<Char>& parts);

  View Chars(const Line& line) const;
  View Content(const Line& line) const;
  LineParts<Char> Parts(const Line& line) const { return ParseLineOf(Content(line)); }
  const Line& LineAt(Place place) const { return sections_[place.section].lines[place.line]; }
  std::u16string Folded(View name) const { return FoldedName(*codec_, name); }

  std::uint32_t FindSection(std::u16string_view wanted) const;
  FoundKey FindKey(std::uint32_t section, std::u16string_view wanted) const;
  // Sorts the lookup of the section parsed last.
  void EndSection();
  // The first entry of the name `wanted` at or after the line `from`.
  std::uint32_t NextOfKey(const Section& section, std::uint32_t from,
                          std::u16string_view wanted) const;

  // Writing.
  // The section that writes of `section` go to, kNone when it is missing: the last write's
  // when it named the same, since writes of one section come in a row (a form's keys).
  std::uint32_t SectionWritten(std::u16string_view section);
  void Append(Text& chars, std::u16string_view text) const;
  std::uint64_t AppendWritten(View chars);  // to written_; returns where they begin
  // The line break of the file's first line, which new lines take.
  View LineBreak() const { return line_break_; }
  View FirstLineBreak() const;
  std::optional<Place> Before(Place place) const;
  // The line at `place`, or the first after it where its section has no line there.
  std::optional<Place> AtOrAfter(Place place) const;
  void EndLine(Place place);
  void InsertLine(Place at, LineKind kind);
  // `old`: the parts of the line at `place`, as FindKey found them.
  Result<bool> Replace(Place place, const LineParts<Char>& old, std::u16string_view value);
  Result<bool> Insert(std::uint32_t section, std::u16string_view key, std::u16string_view wanted,
                      std::u16string_view value);
  Result<bool> Remove(Place place, std::u16string_view wanted);
  void AppendSection(std::u16string_view name, std::u16string_view key, std::u16string_view wanted,
                     std::u16string_view value);
  std::optional<WriteRefusal> RefusedStart(View first) const;
  bool Joins(std::optional<Place> left, std::optional<Place> right) const;
  bool ReadsOtherwise(Place around) const;

  const ProfileCodec* codec_;
  NameFolding folding_;
  Text text_;
  Text written_;  // lines written since: appended, never freed before the model is
  Text line_;     // the line a write makes, before it is appended to written_
  std::string trailer_;
  // LineBreak: found as the lines are parsed, and again when a write removes the first
  // line; no other write gives the first line another line break.
  Text line_break_;
  std::vector<Section> sections_;  // the nameless section first
  // The first section of each name, sorted by hash, then section.
  std::vector<NameRef> section_names_;
  std::uint32_t written_section_ = kNone;  // SectionWritten's answer for the name below
  std::u16string written_section_name_;
  std::optional<std::u16string> focus_;
  bool in_focus_ = false, focus_seen_ = false;  // while parsing a model with a focus
  // While counting the lines of each section of a model with a focus before it is
  // parsed: a single write's vector is made at its size.
  bool counting_ = false;
  std::vector<std::size_t> counted_;
  Line last_counted_{};
  bool stale_ = false;  // the lines may no longer be what parsing the bytes makes
};

}  // namespace runtimelang::profile
