#include "profile/profile_model.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "profile/byte_line_parser.h"
#include "profile/profile_line.h"
#include "profile/unicode_codecs.h"
#include "text/code_points.h"

namespace runtimelang::profile {
namespace {

// How many lines a whole file's model may give a line of its own at most: those that
// end in LF (nearly all do) and the last, and no more than two for each "=" or "[",
// since only headers and entries get one and each of them may be followed by a run.
// Counted a block at a time in a byte, which cannot overflow, so that the compiler
// compares whole vector registers.
std::size_t RecordsAtMost(std::string_view bytes) {
  constexpr std::size_t kBlock = 255;
  std::size_t line_feeds = 0, syntax = 0;
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kBlock);
    // Without branches, so that it runs on vector registers.
    unsigned char feeds = 0, equals = 0, brackets = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const char b = bytes[i];
      feeds = static_cast<unsigned char>(feeds + (b == '\n'));
      equals = static_cast<unsigned char>(equals + (b == '='));
      brackets = static_cast<unsigned char>(brackets + (b == '['));
    }
    line_feeds += feeds;
    syntax += std::size_t{equals} + brackets;
    bytes.remove_prefix(size);
  }
  return std::min(line_feeds + 1, 2 * syntax + 1);
}

// The bytes of at most this many characters of a value in Windows-1251 or UTF-8, where
// a character takes one to four bytes: all a read decodes of a longer value.
constexpr std::size_t kMaxValueBytes = kMaxValueLength * 4;

}  // namespace

std::uint64_t ProfileModel::NewGeneration() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

ProfileModel::ProfileModel() : ProfileModel(std::string()) {}

ProfileModel::ProfileModel(std::string bytes, std::u16string_view section)
    : focus_(std::u16string(LineNames(DetectCodec(bytes)).Wanted(section))),
      read_bytes_(std::move(bytes)),
      generation_(NewGeneration()) {
  Init();
}

ProfileModel::ProfileModel(std::string bytes)
    : read_bytes_(std::move(bytes)), generation_(NewGeneration()) {
  Init();
}

void ProfileModel::Init() {
  const std::string_view read = read_bytes_;  // where the lines will point
  codec_ = &DetectCodec(read);
  names_ = LineNames(*codec_);
  utf16_ = Encoding() == TextEncoding::Utf16LE || Encoding() == TextEncoding::Utf16BE;
  mark_ = codec_->Mark();
  default_line_break_ = codec_->DefaultLineBreak();
  equals_ = codec_->Encode(u"=");
  carriage_return_ = codec_->Encode(u"\r");
  Parse(read.substr(mark_.size()));
}

void ProfileModel::Parse(std::string_view bytes) {
  // A model of one section gives few lines one of their own: its blocks grow as it does.
  if (!focus_) lines_.reserve(RecordsAtMost(bytes));
  ParseState state{AddSection(kNone, LineNames::Hash(u"")), !focus_ || focus_->empty(), {}};
  if (utf16_) {
    trailer_ = static_cast<const Utf16Codec*>(codec_)->Trailer(bytes);
    ForEachLine(*codec_, bytes.substr(0, bytes.size() - trailer_.size()), [&](const RawLine& raw) {
      AddLine(raw, Parts(raw.bytes.substr(0, raw.content_size)), nullptr, state);
    });
  } else {
    trailer_ = ByteTrailer(bytes);
    ByteLineParser lines(bytes.substr(0, bytes.size() - trailer_.size()), names_.ByteFolding());
    for (ParsedByteLine line; lines.Next(line);) {
      AddLine(line.raw, {line.kind, line.name, {}}, line.hashed ? &line.key_hash : nullptr, state);
    }
  }
  IndexKeys(state);
}

void ProfileModel::AddLine(const RawLine& raw, const LineBytes& parts,
                           const std::uint64_t* key_hash, ParseState& state) {
  if (parts.kind == LineKind::Header) {
    const std::uint64_t hash = names_.HashOf(parts.name);
    state.looked_into = (!focus_ || names_.Is(parts.name, *focus_)) &&
                        section_index_.Find(hash, [&](std::uint32_t s) {
                          return names_.Same(SectionName(s), parts.name);
                        }) == LineIndex::kMissing;
    if (!state.looked_into) return AddToRun(raw);
    IndexKeys(state);
    const std::uint32_t index = AddRecord(raw);
    lines_[index].header = 1;
    state.section = AddSection(index, hash);
  } else if (parts.kind == LineKind::Entry && state.looked_into) {
    Section& section = sections_[state.section];
    const std::uint64_t hash = key_hash != nullptr ? *key_hash : names_.HashOf(parts.name);
    if (!focus_) {
      const std::uint32_t index = AddRecord(raw);
      lines_[index].entry = 1;
      section.last_entry = index;
      state.keys.push_back({hash, index});
      return;
    }
    // The first entry of a key is the one read; later ones join runs.
    const std::size_t slot = section.keys.AddUnlessFound(
        hash, static_cast<std::uint32_t>(lines_.size()),
        [&](std::uint32_t other) { return names_.Same(NameOf(other), parts.name); },
        LineIndex::kParsing);
    if (slot == LineIndex::kMissing) {
      const std::uint32_t index = AddRecord(raw);  // the line the index was given
      lines_[index].entry = lines_[index].indexed = 1;
      section.last_entry = index;
    } else {
      lines_[section.keys.At(slot)].followed = 1;
      AddToRun(raw);
      section.last_entry = tail_;
    }
  } else {
    AddToRun(raw);
  }
}

void ProfileModel::IndexKeys(ParseState& state) {
  if (state.keys.empty()) return;
  // Made at once for the whole section, at its size, while its lines are in the cache.
  LineIndex& keys = sections_[state.section].keys;
  keys = LineIndex(state.keys.size());
  for (const PendingKey& key : state.keys) {
    const std::size_t slot = keys.AddUnlessFound(key.hash, key.line, [&](std::uint32_t other) {
      return names_.Same(NameOf(other), NameOf(key.line));
    });
    if (slot != LineIndex::kMissing) {
      lines_[keys.At(slot)].followed = 1;  // the first entry of a key is the one read
    } else {
      lines_[key.line].indexed = 1;
    }
  }
  state.keys.clear();
}

std::uint32_t ProfileModel::AddRecord(const RawLine& raw) {
  if (lines_.size() >= kNone) throw std::length_error("too many lines in a profile file");
  const auto index = static_cast<std::uint32_t>(lines_.size());
  Line& line = lines_.emplace_back();
  line.bytes = raw.bytes.data();
  line.size = raw.bytes.size();
  line.end_size = raw.bytes.size() - raw.content_size;
  line.header = line.entry = line.indexed = line.followed = 0;
  // Appended: the last line so far comes before it.
  line.prev = tail_;
  line.next = kNone;
  (tail_ == kNone ? head_ : lines_[tail_].next) = index;
  tail_ = index;
  return index;
}

void ProfileModel::AddToRun(const RawLine& raw) {
  // Only a line with a line end joins, so that one without (the last) stays apart.
  if (tail_ != kNone && raw.content_size < raw.bytes.size()) {
    Line& run = lines_[tail_];
    if (!run.header && !run.entry && run.HasLineEnd() && run.bytes + run.size == raw.bytes.data()) {
      run.size += raw.bytes.size();
      run.end_size = raw.bytes.size() - raw.content_size;
      return;
    }
  }
  AddRecord(raw);
}

std::uint32_t ProfileModel::AddSection(std::uint32_t header, std::uint64_t name_hash) {
  if (sections_.size() >= kNone) throw std::length_error("too many sections in a profile file");
  const auto index = static_cast<std::uint32_t>(sections_.size());
  sections_.push_back({header, kNone, LineIndex()});
  section_index_.Add(name_hash, index);
  return index;
}

LineBytes ProfileModel::Parts(std::string_view content) const {
  if (!utf16_) return ParseLineBytes(content);
  // UTF-16 is parsed decoded; the parts found map back to bytes two for a unit.
  thread_local std::u16string text;
  static_cast<const Utf16Codec*>(codec_)->DecodeUnits(content, text);  // whole units a line
  const ParsedLine parsed = ParseLine(text);
  const auto bytes_of = [&](std::u16string_view part) {
    return content.substr(static_cast<std::size_t>(part.data() - text.data()) * 2, part.size() * 2);
  };
  LineBytes parts;
  if (parsed.kind == LineKind::Header) parts = {LineKind::Header, bytes_of(parsed.name), {}};
  if (parsed.kind == LineKind::Entry) {
    parts = {LineKind::Entry, bytes_of(parsed.name), bytes_of(parsed.value)};
  }
  LetGo(text);
  return parts;
}

std::string_view ProfileModel::NameOf(std::uint32_t line) const {
  const std::string_view content = lines_[line].Content();
  // An entry's "=" comes before any NUL: its key is all before the first "=".
  if (lines_[line].entry && !utf16_) return TrimBlanksOf(BytesBefore(content, '='));
  return Parts(content).name;
}

std::string_view ProfileModel::ValueOf(std::uint32_t entry) const {
  const std::string_view content = lines_[entry].Content();
  if (utf16_) return Parts(content).value;
  const std::size_t equals = BytesBefore(content, '=').size();
  return TrimBlanksOf(BytesBefore(content.substr(equals + 1), '\0'));
}

std::string_view ProfileModel::SectionName(std::uint32_t section) const {
  const std::uint32_t header = sections_[section].header;
  return header == kNone ? std::string_view() : NameOf(header);
}

namespace {

// What the last lookups of this thread found: LoadLang and SaveLang ask for one section
// for every control of a window in a row, and for its keys mostly in file order.
struct LookupCache {
  std::uint64_t generation = 0;
  std::u16string section_name;
  std::uint32_t section = LineIndex::kNone;
  std::uint32_t line = LineIndex::kNone;  // the last key found in it
};

LookupCache& TheLookupCache() {
  thread_local LookupCache cache;
  return cache;
}

}  // namespace

std::uint32_t ProfileModel::FindSection(std::u16string_view name) const {
  LookupCache& cache = TheLookupCache();
  if (cache.generation == generation_ && cache.section_name == name) return cache.section;
  const std::uint32_t found = LookUpSection(name);
  cache.generation = 0;  // until the name is in place
  cache.section_name.assign(name);
  cache.section = found;
  cache.line = kNone;
  cache.generation = generation_;
  return found;
}

std::uint32_t ProfileModel::LookUpSection(std::u16string_view name) const {
  const std::u16string_view wanted = names_.Wanted(name);
  const std::size_t slot = section_index_.Find(
      LineNames::Hash(wanted), [&](std::uint32_t s) { return names_.Is(SectionName(s), wanted); });
  return slot == LineIndex::kMissing ? kNone : section_index_.At(slot);
}

ProfileModel::KeyLookup ProfileModel::FindKey(std::uint32_t section,
                                              std::u16string_view key) const {
  const std::u16string_view wanted = names_.Wanted(key);
  LookupCache& cache = TheLookupCache();
  const bool cached = cache.generation == generation_ && cache.section == section;
  if (cached && cache.line != kNone) {
    // The entry after the last one found, when it is the one asked for.
    const std::uint32_t next = NextEntry(cache.line);
    if (next != kNone && lines_[next].indexed && names_.Is(NameOf(next), wanted)) {
      cache.line = next;
      return {0, LineIndex::kMissing, next};
    }
  }
  const KeyLookup found = LookUpKey(section, wanted);
  if (cached && found.line != kNone) cache.line = found.line;
  return found;
}

ProfileModel::KeyLookup ProfileModel::LookUpKey(std::uint32_t section,
                                                std::u16string_view wanted) const {
  const LineIndex& keys = sections_[section].keys;
  const std::uint64_t hash = LineNames::Hash(wanted);
  const std::size_t slot =
      keys.Find(hash, [&](std::uint32_t line) { return names_.Is(NameOf(line), wanted); });
  return {hash, slot, slot == LineIndex::kMissing ? kNone : keys.At(slot)};
}

std::uint32_t ProfileModel::NextEntry(std::uint32_t line) const {
  // A blank line or a comment or two may stand between entries.
  constexpr int kLinesLookedAt = 3;
  line = lines_[line].next;
  for (int i = 0; i < kLinesLookedAt && line != kNone && !lines_[line].header; ++i) {
    if (lines_[line].entry) return line;
    line = lines_[line].next;
  }
  return kNone;
}

std::u16string ProfileModel::Read(std::u16string_view section, std::u16string_view key) const {
  const std::uint32_t found = FindSection(section);
  if (found == kNone) return {};
  const std::uint32_t line = FindKey(found, key).line;
  if (line == kNone) return {};
  return Answer(*codec_, ValueOf(line));
}

std::u16string ProfileModel::Answer(const ProfileCodec& codec, std::string_view value) {
  if (codec.Encoding() == TextEncoding::Utf16LE || codec.Encoding() == TextEncoding::Utf16BE) {
    const std::u16string text = codec.Decode(value);
    return std::u16string(text::FirstCharacters(Unquote(text), kMaxValueLength));
  }
  // Quotes are single bytes here, and so are the last bytes of characters that end
  // in one: a value unquotes on its bytes. Only what the read answers is decoded.
  std::string_view unquoted = value;
  if (unquoted.size() >= 2 && (unquoted.front() == '"' || unquoted.front() == '\'') &&
      unquoted.back() == unquoted.front()) {
    unquoted = unquoted.substr(1, unquoted.size() - 2);
  }
  std::u16string text = codec.Decode(unquoted.substr(0, kMaxValueBytes));
  text.resize(text::FirstCharacters(text, kMaxValueLength).size());
  return text;
}

std::string ProfileModel::Bytes() const {
  std::size_t size = mark_.size() + trailer_.size();
  for (std::uint32_t line = head_; line != kNone; line = lines_[line].next) {
    size += lines_[line].size;
  }
  std::string bytes;
  bytes.reserve(size);
  bytes += mark_;
  for (std::uint32_t line = head_; line != kNone; line = lines_[line].next) {
    bytes += lines_[line].Raw();
  }
  bytes += trailer_;
  return bytes;
}

bool ProfileModel::WriteTo(ByteSink& sink) const {
  bool taken = sink.Append(mark_);
  for (std::uint32_t index = head_; taken && index != kNone;) {
    const Line& line = lines_[index];
    taken = sink.Append(line.Raw());
    index = line.next;
  }
  return taken && sink.Append(trailer_);
}

void ProfileModel::ForEachEntry(const std::function<void(const ProfileEntryView&)>& visit) const {
  std::size_t number = 0, header_number = 0;
  std::u16string section_name;
  std::u16string text;
  // A line of its own, or one of a run: none of those is what a read finds.
  const auto add = [&](std::string_view content, bool read) {
    ++number;
    text = codec_->Decode(content);
    text.erase(std::min(text.find(u'\0'), text.size()));
    const ParsedLine parsed = ParseLine(text);
    if (parsed.kind == LineKind::Header) {
      section_name = parsed.name;
      header_number = number;
    }
    if (parsed.kind != LineKind::Entry) return;
    visit({number, header_number, section_name, parsed.name,
           std::u16string_view(text).substr(text.find(u'=') + 1),
           text::FirstCharacters(Unquote(parsed.value), kMaxValueLength), read});
  };
  for (std::uint32_t index = head_; index != kNone; index = lines_[index].next) {
    const Line& line = lines_[index];
    if (line.entry || line.header) {
      add(line.Content(), line.indexed != 0);
    } else {
      ForEachLine(*codec_, line.Raw(),
                  [&](const RawLine& raw) { add(raw.bytes.substr(0, raw.content_size), false); });
    }
  }
}

void ProfileModel::Link(std::uint32_t line, std::uint32_t after) {
  Line& l = lines_[line];
  l.prev = after;
  if (after == kNone) {
    l.next = head_;
    head_ = line;
  } else {
    Line& a = lines_[after];
    l.next = a.next;
    a.next = line;
  }
  (l.next == kNone ? tail_ : lines_[l.next].prev) = line;
}

void ProfileModel::Unlink(std::uint32_t line) {
  const Line& l = lines_[line];
  (l.prev == kNone ? head_ : lines_[l.prev].next) = l.next;
  (l.next == kNone ? tail_ : lines_[l.next].prev) = l.prev;
}

}  // namespace runtimelang::profile
