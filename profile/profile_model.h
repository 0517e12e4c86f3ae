#pragma once
// What ProfileFile keeps of a file: its characters as read (the bytes of a Windows-1251
// or UTF-8 file, the units of a UTF-16 one, decoded once here) and a vector of its lines
// in file order. Every header and every entry is a line of its own; lines that are
// neither (blank lines, comments) join the line of that kind before them, since no read
// or write looks into them. Each section, by its header, has a lookup from folded key to
// its entry, and the file one from folded section name to its first section: both built
// on first use and kept as writes go. A write edits the vector; the bytes are made again
// when they are asked for.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/byte_sink.h"
#include "profile/profile_codec.h"
#include "profile/profile_file.h"
#include "profile/profile_line.h"
#include "profile/result.h"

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

/// The form under which a file in `codec`'s encoding looks a name up: trimmed, as the
/// file would store it, letter case folded.
std::u16string LookupFormOf(const ProfileCodec& codec, std::u16string_view name);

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
  /// lookups go through its lines without building a lookup, as a single write needs.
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
  // A name's hash and where it stands: a line of a section (counted from the section's
  // header, so that lines coming and going before it leave it as it is) or a section.
  struct NameRef {
    std::uint32_t hash;
    std::uint32_t at;
  };
  struct Section {
    Section(std::uint32_t header_line) : header(header_line) {}  // NOLINT
    Section(Section&& other) noexcept
        : header(other.header), keys(std::move(other.keys)), indexed(other.indexed.load()) {}

    std::uint32_t header;  // kNone for the nameless section before the first header
    // The first entry of each key, sorted by hash, then line; built on first use.
    mutable std::vector<NameRef> keys;
    // Set once `keys` is built; read without the lock by reads that find it built.
    mutable std::atomic<bool> indexed = false;
  };

  void Parse();
  void ParseLines();
  void AddLine(std::uint64_t begin, LineSpan span, LineKind kind);
  // What a line of `kind` counts as in a model with a focus.
  LineKind InFocus(LineKind kind, View content);

  View Chars(const Line& line) const;
  View Content(const Line& line) const;
  LineParts<Char> Parts(std::uint32_t line) const;
  std::u16string Folded(View name) const;
  static std::uint32_t Hash(std::u16string_view folded);

  std::uint32_t Start(std::uint32_t section) const;  // its first line
  std::uint32_t End(std::uint32_t section) const;    // the line after its last
  std::uint32_t FindSection(const std::u16string& wanted) const;
  std::uint32_t FindKey(std::uint32_t section, const std::u16string& wanted) const;
  void IndexSections() const;
  void IndexKeys(const Section& section, std::uint32_t index) const;
  std::uint32_t NextOfKey(std::uint32_t section, std::uint32_t after,
                          const std::u16string& folded) const;

  // Writing.
  Text Encoded(std::u16string_view text) const;
  std::uint64_t AppendWritten(View chars);  // to written_; returns where they begin
  View LineBreak() const;
  void EndLine(std::uint32_t line);
  void InsertLine(std::uint32_t at, View content, LineKind kind);
  void EraseLine(std::uint32_t at);
  Result<bool> Replace(std::uint32_t line, std::u16string_view value);
  Result<bool> Insert(std::uint32_t section, std::u16string_view key, std::u16string_view value);
  Result<bool> Remove(std::uint32_t section, std::uint32_t line, const std::u16string& folded);
  void AppendSection(std::u16string_view name, std::u16string_view key, std::u16string_view value);
  std::optional<WriteRefusal> RefusedStart(View first) const;
  bool Joins(std::uint32_t left, std::uint32_t right) const;
  bool ReadsOtherwise(std::uint32_t around) const;

  const ProfileCodec* codec_;
  NameFolding folding_;
  Text text_;
  Text written_;  // lines written since: appended, never freed before the model is
  std::string trailer_;
  std::vector<Line> lines_;
  std::vector<Section> sections_;
  // The first section of each name, sorted by hash, then section; built on first use.
  mutable std::vector<NameRef> section_names_;
  mutable std::atomic<bool> sections_indexed_ = false;
  // Lookups are built on a first read, which may come from several threads at once.
  mutable std::mutex index_mutex_;
  std::optional<std::u16string> focus_;
  bool in_focus_ = false, focus_seen_ = false;  // while parsing a model with a focus
  // While counting the lines of a model with a focus before it is parsed.
  bool counting_ = false;
  std::size_t counted_ = 0;
  Line last_counted_{};
  bool stale_ = false;  // the lines may no longer be what parsing the bytes makes
};

}  // namespace runtimelang::profile
