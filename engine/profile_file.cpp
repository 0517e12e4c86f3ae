#include "engine/profile_file.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <list>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/code_points.h"
#include "engine/profile_codec.h"
#include "engine/profile_line.h"

namespace engine {
namespace {

struct Line {
  // The line's bytes, its own line end included: in the file's bytes as they were read,
  // or in the model's arena for a line written since.
  std::string_view raw;
  std::size_t content_size;  // the bytes before the line end
  bool entry;                // what decides where a new key of the section goes

  std::string_view Content() const { return raw.substr(0, content_size); }
  std::string_view LineEnd() const { return raw.substr(content_size); }
  bool HasLineEnd() const { return content_size < raw.size(); }
};
// A list, so that index entries stay valid while lines come and go around them. Its
// nodes come from the model's arena: side by side in memory, and freed all at once.
using Lines = std::pmr::list<Line>;

// A key's entries in file order. Nearly every key has one, which then costs no
// allocation of its own.
class KeyLines {
 public:
  explicit KeyLines(Lines::iterator line) : first_(line) {}
  const Lines::iterator& front() const { return first_; }
  void push_back(Lines::iterator line) {
    if (!later_) later_ = std::make_unique<std::vector<Lines::iterator>>();
    later_->push_back(line);
  }
  // Drops the first entry; answers whether any is left.
  bool pop_front() {
    if (!later_ || later_->empty()) return false;
    first_ = later_->front();
    later_->erase(later_->begin());
    return true;
  }

 private:
  Lines::iterator first_;
  std::unique_ptr<std::vector<Lines::iterator>> later_;
};

struct NameHash {
  std::size_t operator()(std::u16string_view name) const {
    return std::hash<std::u16string_view>()(name);
  }
};

struct Section {
  explicit Section(std::pmr::memory_resource* arena) : lines(arena), keys(arena) {}

  std::size_t position;  // in the file's sections
  Lines lines;           // the header first, but in the nameless section before the first one
  bool has_header;
  // Only the first section of a name is ever looked into; later ones keep no index.
  bool indexed;
  // A new key goes after this line; with no entry, after the header or at the file's start.
  std::optional<Lines::iterator> last_entry;
  // Folded key: the section's entries of that key in file order. The first one is
  // the key; the next comes forward when it is removed.
  // The folded names are kept in the arena, the nodes too.
  std::pmr::unordered_map<std::u16string_view, KeyLines, NameHash> keys;
};

// What a write puts into the file ends at its first line break, which would otherwise
// start lines of its own, or at a NUL, where the reader stops reading a line.
std::u16string_view UpToLineBreak(std::u16string_view text) {
  return text.substr(0, text.find_first_of(std::u16string_view(u"\r\n\0", 3)));
}

bool IsAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// FoldName of an ASCII name into a buffer that lookups reuse, so that they allocate
// nothing. ASCII folds to ASCII under any folding: only A to Z change.
const std::u16string& FoldAsciiInto(std::u16string_view name, std::u16string& buffer) {
  buffer.assign(TrimBlanks(name));
  for (char16_t& c : buffer) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return buffer;
}

bool IsEntryOf(std::u16string_view text, std::u16string_view key, NameFolding folding) {
  // What nearly every write makes, decided without parsing: "key=..." with a key that
  // holds no "=", "[" or NUL reads back as that key.
  if (text.size() > key.size() && text.compare(0, key.size(), key) == 0 &&
      text[key.size()] == u'=' &&
      key.find_first_of(std::u16string_view(u"=[\0", 3)) == std::u16string_view::npos) {
    return true;
  }
  const ParsedLine parsed = ParseLine(text);
  return parsed.kind == LineKind::Entry && FoldName(parsed.name, folding) == FoldName(key, folding);
}

}  // namespace

// Invariant: the model is always what Parse would make of Bytes(). The few writes that
// could break it (a key that reads back as another key or as a header, lines that
// would split differently once side by side) mark it stale and it is parsed again.
struct ProfileFile::Model {
  // The bytes of the file as read, which the lines read point into; then the arena of
  // the lines, their index and the bytes of lines written since. Nothing in the arena
  // is freed before the model is: a model lives for one batch of reads and writes.
  std::string read_bytes;
  std::pmr::monotonic_buffer_resource arena;
  const ProfileCodec* codec = &Windows1251Codec::Instance();
  NameFolding folding = NameFolding::Windows1251;
  std::string mark;              // the byte-order mark the file began with, kept as it was
  std::deque<Section> sections;  // a deque, so that index pointers survive appends
  std::unordered_map<std::u16string, Section*> index;  // folded name: its first section
  std::string trailer;
  bool stale = false;

  // `lines_hint`: about how many lines the file has, for whose nodes and index the
  // arena's first block is made.
  explicit Model(std::size_t lines_hint = 0) : arena(kArenaPerLine * lines_hint + kArenaMinimum) {
    AddSection(false, u"");
  }

  Section& AddSection(bool has_header, std::u16string folded_name) {
    Section& section = sections.emplace_back(&arena);
    section.position = sections.size() - 1;
    section.has_header = has_header;
    section.indexed = index.emplace(std::move(folded_name), &section).second;
    return section;
  }

  void NoteEntry(Section& section, Lines::iterator line, std::u16string_view key) {
    section.last_entry = line;
    if (!section.indexed) return;
    const std::u16string folded = FoldName(key, folding);
    if (const auto found = section.keys.find(folded); found != section.keys.end()) {
      found->second.push_back(line);
    } else {
      section.keys.try_emplace(KeepName(folded), line);
    }
  }

  std::u16string AsStored(std::u16string_view text) const {
    if (IsAscii(text)) return std::u16string(text);  // ASCII is stored as it is
    return codec->Decode(codec->Encode(text));
  }

  // `text` as stored: itself when it is ASCII, else its stored form put into `buffer`.
  std::u16string_view StoredView(std::u16string_view text, std::u16string& buffer) const {
    if (IsAscii(text)) return text;
    buffer = AsStored(text);
    return buffer;
  }

  // The folded name under which `text`, as the file would store it, is looked up; in a
  // buffer of the thread's, valid until the next lookup.
  const std::u16string& LookupName(std::u16string_view text) const {
    thread_local std::u16string buffer;
    if (IsAscii(text)) return FoldAsciiInto(text, buffer);
    buffer = FoldName(AsStored(text), folding);
    return buffer;
  }

  static std::u16string EntryText(std::u16string_view key, std::u16string_view value) {
    std::u16string text;
    text.reserve(key.size() + 1 + value.size());
    text += key;
    text += u'=';
    text += value;
    return text;
  }

  // About what a line's node and its index entry take.
  static constexpr std::size_t kArenaPerLine = 144;
  static constexpr std::size_t kArenaMinimum = 1024;

  std::u16string_view KeepName(std::u16string_view name) {
    if (name.empty()) return {};
    auto* kept =
        static_cast<char16_t*>(arena.allocate(name.size() * sizeof(char16_t), alignof(char16_t)));
    std::copy(name.begin(), name.end(), kept);
    return {kept, name.size()};
  }

  // `content` followed by `line_end`, copied into the arena.
  std::string_view Keep(std::string_view content, std::string_view line_end = {}) {
    const std::size_t size = content.size() + line_end.size();
    if (size == 0) return {};
    char* kept = static_cast<char*>(arena.allocate(size, 1));
    std::memcpy(kept, content.data(), content.size());
    std::memcpy(kept + content.size(), line_end.data(), line_end.size());
    return {kept, size};
  }

  Line MakeLine(std::u16string_view text, std::string_view line_end, bool entry) {
    const std::string content = codec->Encode(text);
    return {Keep(content, line_end), content.size(), entry};
  }

  // Names as given or as stored: storing a stored name again changes nothing.
  Section* FindSection(std::u16string_view name) const {
    const auto found = index.find(LookupName(name));
    return found == index.end() ? nullptr : found->second;
  }

  const Lines::iterator* FindKey(const Section& section, std::u16string_view key) const {
    const auto found = section.keys.find(std::u16string_view(LookupName(key)));
    return found == section.keys.end() ? nullptr : &found->second.front();
  }

  // The line break of the file's first line: what the file already uses.
  std::string LineBreak() const {
    for (const Section& section : sections) {
      if (section.lines.empty()) continue;
      const Line& first = section.lines.front();
      if (first.HasLineEnd()) return std::string(first.LineEnd());
      break;
    }
    return codec->DefaultLineBreak();
  }

  const Line* LineBefore(const Section& section, Lines::const_iterator line) const {
    if (line != section.lines.begin()) return &*std::prev(line);
    for (std::size_t i = section.position; i-- > 0;) {
      if (!sections[i].lines.empty()) return &sections[i].lines.back();
    }
    return nullptr;
  }

  const Line* LineAfter(const Section& section, Lines::const_iterator line) const {
    if (std::next(line) != section.lines.end()) return &*std::next(line);
    for (std::size_t i = section.position + 1; i < sections.size(); ++i) {
      if (!sections[i].lines.empty()) return &sections[i].lines.front();
    }
    return nullptr;
  }

  // Marks the model stale unless these adjacent lines, then `next` (null at the file's
  // end), still split into the same lines: a lone CR before an empty LF line, for one,
  // would join them, and a Ctrl-Z ending a last line would become the file's trailer.
  void CheckSplit(std::initializer_list<const Line*> window, const Line* next) {
    // Lines that each end in CR LF or LF cannot join, whatever stands around them.
    const auto ends_safely = [](const Line* line) {
      return line == nullptr || (line->HasLineEnd() && line->LineEnd() != "\r");
    };
    if (std::all_of(window.begin(), window.end(), ends_safely) && ends_safely(next)) return;
    std::vector<const Line*> lines;
    for (const Line* line : window) {
      if (line != nullptr) lines.push_back(line);
    }
    if (next != nullptr) lines.push_back(next);
    const bool at_end = next == nullptr || !next->HasLineEnd();
    std::string bytes;
    for (const Line* line : lines) bytes += line->raw;
    if (at_end) bytes += trailer;
    const SplitBytes split = codec->Split(bytes);
    bool same =
        split.lines.size() == lines.size() && split.trailer.size() == (at_end ? trailer.size() : 0);
    for (std::size_t i = 0; same && i < lines.size(); ++i) {
      same = split.lines[i].bytes.size() == lines[i]->raw.size();
    }
    if (!same) stale = true;
  }

  bool Remove(Section& section, std::u16string_view stored_key) {
    const auto found = section.keys.find(std::u16string_view(LookupName(stored_key)));
    if (found == section.keys.end()) return false;
    const Lines::iterator line = found->second.front();
    if (!found->second.pop_front()) section.keys.erase(found);
    if (section.last_entry == line) section.last_entry = EntryBefore(section, line);
    const Line* before = LineBefore(section, line);
    const Line* after = LineAfter(section, line);
    section.lines.erase(line);
    CheckSplit({before}, after);
    return true;
  }

  std::optional<Lines::iterator> EntryBefore(Section& section, Lines::iterator line) {
    while (line != section.lines.begin()) {
      if ((--line)->entry) return line;
    }
    return std::nullopt;
  }

  bool Replace(Section& section, Lines::iterator line, std::u16string_view stored_value) {
    const std::u16string old_text = codec->Decode(line->Content());
    const ParsedLine old = ParseLine(old_text);
    if (old.value == stored_value) return false;  // the value it has: no byte changes
    const std::u16string text = EntryText(old.name, stored_value);
    const std::string content = codec->Encode(text);
    if (content == line->Content()) return false;
    // At the file's end a Ctrl-Z would read as no part of the value.
    const std::string line_end =
        !line->HasLineEnd() && text.ends_with(u'\x1A') ? LineBreak() : std::string(line->LineEnd());
    *line = {Keep(content, line_end), content.size(), true};
    if (!IsEntryOf(text, old.name, folding)) stale = true;
    CheckSplit({LineBefore(section, line), &*line}, LineAfter(section, line));
    return true;
  }

  void Insert(Section& section, std::u16string_view stored_key, std::u16string_view stored_value,
              const std::string& line_break) {
    Lines::iterator at = section.lines.begin();
    if (section.last_entry) {
      at = std::next(*section.last_entry);
    } else if (section.has_header) {
      at = std::next(at);
    }
    if (at != section.lines.begin()) EndLine(*std::prev(at), line_break);
    const std::u16string text = EntryText(stored_key, stored_value);
    const Lines::iterator line = section.lines.insert(at, MakeLine(text, line_break, true));
    NoteEntry(section, line, stored_key);
    if (!IsEntryOf(text, stored_key, folding)) stale = true;
    CheckSplit({LineBefore(section, line), &*line}, LineAfter(section, line));
  }

  void AppendSection(std::u16string_view stored_name, std::u16string_view stored_key,
                     std::u16string_view stored_value) {
    const std::string line_break = LineBreak();
    if (Line* last = LastLine()) EndLine(*last, line_break);
    Section& section = AddSection(true, FoldName(stored_name, folding));
    const std::u16string header = u'[' + std::u16string(stored_name) + u']';
    section.lines.push_back(MakeLine(header, line_break, false));
    Insert(section, stored_key, stored_value, line_break);
  }

  Line* LastLine() {
    for (auto section = sections.rbegin(); section != sections.rend(); ++section) {
      if (!section->lines.empty()) return &section->lines.back();
    }
    return nullptr;
  }

  void EndLine(Line& line, std::string_view line_break) {
    if (!line.HasLineEnd()) line.raw = Keep(line.raw, line_break);
  }

  // A file without a mark whose first bytes came to be one (a first line "яю" in
  // Windows-1251 is FF FE) reads in that mark's encoding from now on.
  bool BeginsWithMark() const {
    std::string first;
    for (const Section& section : sections) {
      for (const Line& line : section.lines) {
        first += line.raw;
        if (first.size() >= 3) return &DetectCodec(first) != codec;
      }
    }
    return &DetectCodec(first + trailer) != codec;
  }
};

ProfileFile::ProfileFile() : model_(std::make_unique<Model>()) {}
ProfileFile::ProfileFile(ProfileFile&&) noexcept = default;
ProfileFile& ProfileFile::operator=(ProfileFile&&) noexcept = default;
ProfileFile::~ProfileFile() = default;

ProfileFile ProfileFile::Parse(std::string bytes) {
  ProfileFile file;
  // Lines end in LF nearly always; a file of lone CRs just grows its arena.
  file.model_ = std::make_unique<Model>(
      static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  Model& model = *file.model_;
  model.read_bytes = std::move(bytes);
  const std::string_view read = model.read_bytes;  // where the lines will point
  model.codec = &DetectCodec(read);
  if (model.codec->Encoding() != TextEncoding::Windows1251) model.folding = NameFolding::Unicode;
  model.mark = model.codec->Mark();
  const SplitBytes split = model.codec->Split(read.substr(model.mark.size()));
  model.trailer = split.trailer;
  Section* section = &model.sections.front();
  for (const RawLine& raw : split.lines) {
    const std::u16string text = model.codec->Decode(raw.bytes.substr(0, raw.content_size));
    const ParsedLine parsed = ParseLine(text);
    if (parsed.kind == LineKind::Header) {
      section = &model.AddSection(true, FoldName(parsed.name, model.folding));
    }
    const bool entry = parsed.kind == LineKind::Entry;
    section->lines.push_back({raw.bytes, raw.content_size, entry});
    if (entry) model.NoteEntry(*section, std::prev(section->lines.end()), parsed.name);
  }
  return file;
}

std::u16string ProfileFile::Read(std::u16string_view section, std::u16string_view key) const {
  const Section* found = model_->FindSection(section);
  if (found == nullptr) return {};
  const Lines::iterator* line = model_->FindKey(*found, key);
  if (line == nullptr) return {};
  std::u16string text = model_->codec->Decode((*line)->Content());
  const std::u16string_view value =
      FirstCharacters(Unquote(ParseLine(text).value), kMaxValueLength);
  if (value.empty()) return {};
  // The value cut out of the decoded line in place: no second copy.
  const auto start = static_cast<std::size_t>(value.data() - text.data());
  text.erase(start + value.size());
  text.erase(0, start);
  return text;
}

bool ProfileFile::Write(std::u16string_view section, std::u16string_view key,
                        const std::optional<std::u16string>& value) {
  Model& model = *model_;
  std::u16string buffers[3];
  const std::u16string_view stored_section = model.StoredView(UpToLineBreak(section), buffers[0]);
  const std::u16string_view stored_key = model.StoredView(UpToLineBreak(key), buffers[1]);
  Section* found = model.FindSection(stored_section);
  bool changed = false;
  if (!value) {
    changed = found != nullptr && model.Remove(*found, stored_key);
  } else {
    const std::u16string_view stored_value = model.StoredView(UpToLineBreak(*value), buffers[2]);
    changed = true;
    if (found == nullptr) {
      model.AppendSection(stored_section, stored_key, stored_value);
    } else if (const Lines::iterator* line = model.FindKey(*found, stored_key)) {
      changed = model.Replace(*found, *line, stored_value);
    } else {
      model.Insert(*found, stored_key, stored_value, model.LineBreak());
    }
  }
  if (model.stale || (changed && model.mark.empty() && model.BeginsWithMark())) {
    *this = Parse(Bytes());
  }
  return changed;
}

std::string ProfileFile::Bytes() const {
  std::size_t size = model_->mark.size() + model_->trailer.size();
  for (const Section& section : model_->sections) {
    for (const Line& line : section.lines) size += line.raw.size();
  }
  std::string bytes;
  bytes.reserve(size);
  bytes += model_->mark;
  for (const Section& section : model_->sections) {
    for (const Line& line : section.lines) bytes += line.raw;
  }
  return bytes + model_->trailer;
}

TextEncoding ProfileFile::Encoding() const { return model_->codec->Encoding(); }

std::vector<ProfileEntry> ProfileFile::Entries() const {
  const Model& model = *model_;
  std::vector<ProfileEntry> entries;
  std::size_t number = 0;
  for (const Section& section : model.sections) {
    std::u16string section_name;
    for (auto line = section.lines.begin(); line != section.lines.end(); ++line) {
      ++number;
      if (!line->entry && !(section.has_header && line == section.lines.begin())) continue;
      std::u16string text = model.codec->Decode(line->Content());
      text.erase(std::min(text.find(u'\0'), text.size()));
      const ParsedLine parsed = ParseLine(text);
      if (!line->entry) {
        section_name = parsed.name;
        continue;
      }
      bool read = false;
      if (section.indexed) {
        const std::u16string folded = FoldName(parsed.name, model.folding);
        const auto found = section.keys.find(std::u16string_view(folded));
        read = found != section.keys.end() && found->second.front() == line;
      }
      entries.push_back(
          {number, section_name, std::u16string(parsed.name), text.substr(text.find(u'=') + 1),
           std::u16string(FirstCharacters(Unquote(parsed.value), kMaxValueLength)), read});
    }
  }
  return entries;
}

std::u16string ProfileFile::LookupForm(std::u16string_view name) const {
  return model_->LookupName(name);
}

}  // namespace engine
