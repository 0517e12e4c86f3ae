#pragma once
// What ProfileFile keeps of a file: its lines in one vector, linked in file order by
// 32-bit indices so that lines come and go anywhere in constant time; its sections in
// another, each with its header, its last entry and a hash index of its keys; and a
// hash index of the section names. Lines point into the file's bytes as read, or into
// an arena for those written since.
//
// Only lines that reads or writes may concern get a line of their own: the headers of
// the first section of each name and the first entry of each key in them. Every other
// line (blank lines, comments, lines without "=", later sections of a name, which no
// read looks into) joins the line before it into one run, so that a file's shape
// cannot make the model cost many times its size. In the model of a single write's
// section, later entries of a key join runs too: such an entry gets a line of its own
// when it comes to be read, and a run is split where a new key must go. A last line
// without a line end stays a line of its own.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/chunked_vector.h"
#include "profile/line_bytes.h"
#include "profile/line_index.h"
#include "profile/line_names.h"
#include "profile/profile_codec.h"
#include "profile/profile_file.h"

namespace runtimelang::profile {

class ProfileModel {
 public:
  /// An empty file, as a file that does not exist yet.
  ProfileModel();
  /// The file whose contents are `bytes`.
  explicit ProfileModel(std::string bytes);
  /// The file whose contents are `bytes`, for reads and writes of `section` alone: the
  /// lines of every other section join runs, as if no read could look into them.
  ProfileModel(std::string bytes, std::u16string_view section);
  ProfileModel(const ProfileModel&) = delete;
  ProfileModel& operator=(const ProfileModel&) = delete;

  std::u16string Read(std::u16string_view section, std::u16string_view key) const;
  /// What a read answers for an entry whose trimmed value has the bytes `value`.
  static std::u16string Answer(const ProfileCodec& codec, std::string_view value);
  /// Answers whether the file's bytes changed.
  /// Answers whether the file's bytes changed; a refused write changes nothing.
  bool Write(std::u16string_view section, std::u16string_view key,
             const std::optional<std::u16string>& value, std::optional<WriteRefusal>& refusal);
  /// Whether the model, after a write that `changed` the bytes or not, may no longer be
  /// what parsing its bytes makes: a key that reads back as another key or as a header,
  /// lines that split otherwise once side by side, a first line that became a mark.
  bool MustBeParsedAgain(bool changed) const;

  std::string Bytes() const;
  bool WriteTo(ByteSink& sink) const;
  TextEncoding Encoding() const { return codec_->Encoding(); }
  void ForEachEntry(const std::function<void(const ProfileEntryView&)>& visit) const;
  std::u16string LookupForm(std::u16string_view name) const { return names_.Folded(name); }

 private:
  static constexpr std::uint32_t kNone = LineIndex::kNone;

  struct Line {
    // The line's bytes, its own line end included: in the file's bytes as they were
    // read, or in the arena for a line written since.
    const char* bytes;
    std::uint32_t prev, next;  // in file order; kNone at the ends
    std::uint64_t size : 48;
    std::uint64_t end_size : 3;  // of the (last) line end: none on a last line without one
    std::uint64_t header : 1;
    std::uint64_t entry : 1;     // what decides where a new key of the section goes
    std::uint64_t indexed : 1;   // the entry a read of its section and key finds
    std::uint64_t followed : 1;  // indexed, and a later entry of the section has its key

    std::string_view Raw() const { return {bytes, size}; }
    std::string_view Content() const { return {bytes, size - end_size}; }
    std::string_view LineEnd() const { return {bytes + size - end_size, end_size}; }
    bool HasLineEnd() const { return end_size != 0; }
  };

  // The first section of a name: only it is ever looked into.
  struct Section {
    std::uint32_t header = kNone;  // none for the nameless section before the first one
    // A new key goes after this line; with no entry, after the header or at the file's
    // start.
    std::uint32_t last_entry = kNone;
    LineIndex keys;  // folded key: the entry a read finds
  };

  struct KeyLookup {
    std::uint64_t hash;  // of the folded key
    std::size_t slot;    // in the section's keys, or LineIndex::kMissing
    std::uint32_t line;  // or kNone
  };

  // A whole file's model indexes the keys of a section when it ends, at its size; its
  // later entries of a key stay lines of their own.
  struct PendingKey {
    std::uint64_t hash;
    std::uint32_t line;
  };
  struct ParseState {
    std::uint32_t section;
    bool looked_into;  // whether the section being parsed is the first of its name
    std::vector<PendingKey> keys;
  };

  // A number no model has had: for generation_.
  static std::uint64_t NewGeneration();

  // Parsing.
  void Init();
  void Parse(std::string_view bytes);
  // `key_hash`: of an entry's key, when the parser made it already.
  void AddLine(const RawLine& raw, const LineBytes& parts, const std::uint64_t* key_hash,
               ParseState& state);
  std::uint32_t AddRecord(const RawLine& raw);
  void IndexKeys(ParseState& state);
  void AddToRun(const RawLine& raw);
  std::uint32_t AddSection(std::uint32_t header, std::uint64_t name_hash);

  // What a line says, as views of its bytes.
  LineBytes Parts(std::string_view content) const;
  std::string_view NameOf(std::uint32_t line) const;
  std::string_view ValueOf(std::uint32_t entry) const;
  std::string_view SectionName(std::uint32_t section) const;

  // Lookups, by names as given or as stored: storing a stored name again changes nothing.
  std::uint32_t FindSection(std::u16string_view name) const;
  std::uint32_t LookUpSection(std::u16string_view name) const;
  KeyLookup FindKey(std::uint32_t section, std::u16string_view key) const;
  KeyLookup LookUpKey(std::uint32_t section, std::u16string_view wanted) const;
  std::uint32_t NextEntry(std::uint32_t line) const;

  // Writing.
  // A name or value a write puts into the file.
  struct Written {
    std::u16string_view text;  // up to its first line break
    bool ascii;
    bool control;  // of the whole text as given: holds a character below a space
    bool syntax;   // of a name: holds "=" or "["
  };
  static Written Cut(std::u16string_view text);
  // Cut, noting also what a name holds of the syntax.
  static Written CutName(std::u16string_view name);
  template <bool IsName>
  static Written CutText(std::u16string_view text);
  Written Stored(const Written& written, std::u16string& buffer) const;
  void Encode(const Written& written, std::string& bytes) const;
  // `cut_section` and `cut_key`: what CutName made of them.
  static std::optional<WriteRefusal> RefusedName(std::u16string_view section,
                                                 const Written& cut_section,
                                                 std::u16string_view key, const Written& cut_key,
                                                 const std::optional<std::u16string>& value);
  // Whether `bytes`, come to stand at the start of a file without a mark, would make one.
  std::optional<WriteRefusal> RefusedStart(std::string_view bytes) const;
  bool Replace(std::uint32_t line, const Written& value, std::optional<WriteRefusal>& refusal);
  void Insert(std::uint32_t section, const Written& key, const Written& value,
              std::uint64_t key_hash);
  bool Remove(std::uint32_t section, std::u16string_view key, std::optional<WriteRefusal>& refusal);
  void AppendSection(const Written& name, const Written& key, const Written& value);
  void IndexNextDuplicate(Section& section, std::size_t slot, std::uint32_t removed);
  std::uint32_t EntryBefore(std::uint32_t line) const;
  // Runs: where the last entry line of `run` ends (0 for none), and the size of its line
  // end; a line of its own for the bytes of `run` from `at` on; one for the line at
  // `offset` of `run`, `size` bytes long with a line end of `end_size`.
  std::size_t LastEntryEnd(std::uint32_t run, std::size_t& end_size) const;
  std::uint32_t SplitRun(std::uint32_t run, std::size_t at, std::size_t end_size);
  std::uint32_t Isolate(std::uint32_t run, std::size_t offset, std::size_t size,
                        std::size_t end_size);
  bool IsRun(std::uint32_t line) const { return !lines_[line].entry && !lines_[line].header; }
  std::string_view LineBreak() const;
  std::string_view Keep(std::string_view content, std::string_view line_end);
  std::uint32_t NewLine(std::string_view content, std::string_view line_end, bool entry);
  void Link(std::uint32_t line, std::uint32_t after);
  void Unlink(std::uint32_t line);
  void EndLine(std::uint32_t line, std::string_view line_break);
  bool EndsSafely(std::uint32_t line) const;
  bool EndsSafely(const Line& line) const;
  void CheckSplit(std::initializer_list<std::uint32_t> window, std::uint32_t next);
  bool BeginsWithMark() const;

  // The only section looked into, in its Wanted form, for a model of one section.
  std::optional<std::u16string> focus_;
  // The bytes of the file as read, which the lines read point into.
  std::string read_bytes_;
  // The bytes of lines written since. Nothing in it is freed before the model is: a model
  // lives for one batch of reads and writes.
  std::pmr::monotonic_buffer_resource arena_;
  const ProfileCodec* codec_ = &Windows1251Codec::Instance();
  LineNames names_{*codec_};
  bool utf16_ = false;        // else every character the syntax knows is one byte
  std::string_view mark_;     // the byte-order mark the file began with, kept as it was
  std::string_view trailer_;  // a Ctrl-Z that ends the file
  std::string default_line_break_, equals_, carriage_return_;  // in the file's encoding
  ChunkedVector<Line> lines_;
  std::uint32_t head_ = kNone, tail_ = kNone;
  ChunkedVector<Section> sections_;
  LineIndex section_index_;  // folded section name: its first section
  // Which model, and which of its sections and lines, a cached lookup saw: changes with
  // every section added and every line removed.
  std::uint64_t generation_;
  std::string scratch_;  // the bytes of a line being written
  bool stale_ = false;
};

}  // namespace runtimelang::profile
