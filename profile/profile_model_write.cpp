// Profile writes into the model: each changes only the lines it concerns, keeps the
// index, and notes when the model may no longer be what its bytes parse to.

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "profile/profile_model.h"

namespace runtimelang::profile {

bool ProfileModel::Write(std::u16string_view section, std::u16string_view key,
                         const std::optional<std::u16string>& value,
                         std::optional<WriteRefusal>& refusal) {
  // The one pass over each name that cuts it also tells which refusals need a closer look.
  Written stored_section = CutName(section);
  Written stored_key = CutName(key);
  refusal = RefusedName(section, stored_section, key, stored_key, value);
  if (refusal) return false;
  std::u16string buffers[2];
  if (!stored_section.ascii) stored_section = Stored(stored_section, buffers[0]);
  if (!stored_key.ascii) stored_key = Stored(stored_key, buffers[1]);
  const std::uint32_t found = FindSection(stored_section.text);
  if (!value) return found != kNone && Remove(found, stored_key.text, refusal);
  const Written text = Cut(*value);
  if (found == kNone) {
    AppendSection(stored_section, stored_key, text);
    return true;
  }
  const KeyLookup key_line = FindKey(found, stored_key.text);
  if (key_line.line != kNone) return Replace(key_line.line, text, refusal);
  if (const Section& s = sections_[found]; s.last_entry == kNone && s.header == kNone) {
    // The new line comes first in the file.
    scratch_.clear();
    Encode(stored_key, scratch_);
    if ((refusal = RefusedStart(scratch_))) return false;
  }
  Insert(found, stored_key, text, key_line.hash);
  return true;
}

std::optional<WriteRefusal> ProfileModel::RefusedName(std::u16string_view section,
                                                      const Written& cut_section,
                                                      std::u16string_view key,
                                                      const Written& cut_key,
                                                      const std::optional<std::u16string>& value) {
  using Part = WriteRefusal::Part;
  using Reason = WriteRefusal::Reason;
  // A line ends at CR or LF, and what of it is read at a NUL. Names rarely hold any
  // control character or any "=" or "[": only then are they looked at again.
  const auto control = [](std::u16string_view name, Part part) -> std::optional<WriteRefusal> {
    for (const char16_t c : name) {
      if (c == u'\r' || c == u'\n') return WriteRefusal{part, Reason::LineBreak, c};
      if (c == u'\0') return WriteRefusal{part, Reason::Nul, c};
    }
    return std::nullopt;
  };
  if (cut_section.control) {
    if (auto refused = control(section, Part::Section)) return refused;
  }
  if (cut_key.control) {
    if (auto refused = control(key, Part::Key)) return refused;
  }
  if (!cut_key.syntax) return std::nullopt;
  if (key.find(u'=') != std::u16string_view::npos)
    return WriteRefusal{Part::Key, Reason::Equals, u'='};
  // A line whose first non-blank character is "[" and that holds a "]" is a header.
  if (TrimBlanks(key).starts_with(u'[')) {
    const bool bracket = key.find(u']') != std::u16string_view::npos ||
                         (value && Cut(*value).text.find(u']') != std::u16string_view::npos);
    if (bracket) return WriteRefusal{Part::Key, Reason::HeaderBracket, u']'};
  }
  return std::nullopt;
}

std::optional<WriteRefusal> ProfileModel::RefusedStart(std::string_view bytes) const {
  if (!mark_.empty() || &DetectCodec(bytes.substr(0, 3)) == codec_) return std::nullopt;
  const std::u16string first = codec_->Decode(bytes.substr(0, 1));
  return WriteRefusal{WriteRefusal::Part::Key, WriteRefusal::Reason::ByteOrderMark,
                      first.empty() ? U'\0' : char32_t(first[0])};
}

ProfileModel::Written ProfileModel::Cut(std::u16string_view text) { return CutText<false>(text); }

ProfileModel::Written ProfileModel::CutName(std::u16string_view name) {
  return CutText<true>(name);
}

template <bool IsName>
ProfileModel::Written ProfileModel::CutText(std::u16string_view text) {
  // What a write puts into the file ends at its first line break, which would otherwise
  // start lines of its own, or at a NUL, where the reader stops reading a line. Texts
  // rarely hold any control character: one pass without an early exit, which the
  // compiler runs on vector registers, looks for both those and anything beyond ASCII,
  // and in a name for the syntax. Flags of the characters' own width let it do so; bool
  // ones keep it to one character at a time.
  std::uint16_t seen = 0, controls = 0, syntaxes = 0;
  for (const char16_t c : text) {
    seen |= c;
    controls |= static_cast<std::uint16_t>(c < u' ');
    if constexpr (IsName) syntaxes |= static_cast<std::uint16_t>((c == u'=') | (c == u'['));
  }
  const bool control = controls != 0, syntax = syntaxes != 0;
  std::size_t end = text.size();
  if (control) {
    end = std::find_if(text.begin(), text.end(),
                       [](char16_t c) { return c == u'\r' || c == u'\n' || c == u'\0'; }) -
          text.begin();
    seen = 0;
    for (const char16_t c : text.substr(0, end)) seen |= c;
  }
  return {text.substr(0, end), seen < 0x80, control, syntax};
}

bool ProfileModel::MustBeParsedAgain(bool changed) const {
  return stale_ || (changed && mark_.empty() && BeginsWithMark());
}

ProfileModel::Written ProfileModel::Stored(const Written& written, std::u16string& buffer) const {
  // Only text beyond ASCII can change: ASCII is stored as it is.
  buffer = codec_->Decode(codec_->Encode(written.text));
  const bool syntax =
      std::any_of(buffer.begin(), buffer.end(), [](char16_t c) { return c == u'=' || c == u'['; });
  return {buffer, false, written.control, syntax};
}

void ProfileModel::Encode(const Written& written, std::string& bytes) const {
  if (!written.ascii || utf16_) {
    codec_->EncodeInto(written.text, bytes);
    return;
  }
  // ASCII is the same bytes in Windows-1251 and UTF-8: narrowed in one go.
  const std::size_t start = bytes.size();
  bytes.resize(start + written.text.size());
  std::transform(written.text.begin(), written.text.end(), bytes.begin() + start,
                 [](char16_t c) { return static_cast<char>(c); });
}

bool ProfileModel::Replace(std::uint32_t index, const Written& value,
                           std::optional<WriteRefusal>& refusal) {
  const std::string_view content = lines_[index].Content();
  const LineBytes old = Parts(content);
  // Bytes decode to a text exactly when that text encodes to them: the value compares
  // and is written as bytes.
  std::string& bytes = scratch_;
  bytes.clear();
  Encode(value, bytes);
  if (old.value == bytes) return false;  // the value it has: no byte changes
  const std::size_t size = old.name.size() + equals_.size() + bytes.size();
  if (content.size() == size && content.starts_with(old.name) && content.ends_with(bytes) &&
      content.substr(old.name.size(), equals_.size()) == equals_) {
    return false;
  }
  // The line is written without the blanks it may have begun with.
  if (index == head_ && (refusal = RefusedStart(old.name))) return false;
  // At the file's end a Ctrl-Z would read as no part of the value.
  const std::string_view line_end = !lines_[index].HasLineEnd() && value.text.ends_with(u'\x1A')
                                        ? LineBreak()
                                        : lines_[index].LineEnd();
  char* kept = static_cast<char*>(arena_.allocate(size + line_end.size(), 1));
  char* at = std::copy(old.name.begin(), old.name.end(), kept);
  at = std::copy(equals_.begin(), equals_.end(), at);
  at = std::copy(bytes.begin(), bytes.end(), at);
  std::copy(line_end.begin(), line_end.end(), at);
  // The old name is a view of the old bytes, which stay where they are.
  const bool may_read_otherwise = old.name.find('[') != std::string_view::npos;
  Line& line = lines_[index];
  line.bytes = kept;
  line.size = size + line_end.size();
  line.end_size = line_end.size();
  if (may_read_otherwise) {
    const LineBytes now = Parts(line.Content());
    if (now.kind != LineKind::Entry || !names_.Same(now.name, old.name)) stale_ = true;
  }
  CheckSplit({line.prev, index}, line.next);
  return true;
}

void ProfileModel::Insert(std::uint32_t section, const Written& key, const Written& value,
                          std::uint64_t key_hash) {
  const std::string_view line_break = LineBreak();
  // Sections and lines never move: each is looked up once here.
  Section& s = sections_[section];
  const std::uint32_t after = s.last_entry != kNone ? s.last_entry : s.header;  // none: start
  if (after != kNone && IsRun(after)) {  // the key goes right after the run's last entry
    std::size_t end_size = 0;
    const std::size_t end = LastEntryEnd(after, end_size);
    if (end != 0 && end < lines_[after].size) SplitRun(after, end, end_size);
  }
  if (after != kNone) EndLine(after, line_break);
  scratch_.clear();
  Encode(key, scratch_);
  scratch_ += equals_;
  Encode(value, scratch_);
  const std::uint32_t index = NewLine(scratch_, line_break, true);
  Line& line = lines_[index];
  // The index grows before the line is linked in: running out of memory there leaves no
  // line in the file that the index lacks.
  s.keys.Add(key_hash, index);
  line.indexed = 1;
  Link(index, after);
  s.last_entry = index;
  if (key.syntax) {  // "key=..." might read as another key or as a header ("[a]=1")
    const LineBytes now = Parts(line.Content());
    if (now.kind != LineKind::Entry || !names_.Is(now.name, names_.Wanted(key.text))) {
      stale_ = true;
    }
  }
  // CheckSplit's first look, made on the lines at hand without looking them up again:
  // every entry of a new file comes through here.
  if (!EndsSafely(line) || !EndsSafely(line.prev) || !EndsSafely(line.next)) {
    CheckSplit({line.prev, index}, line.next);
  }
}

bool ProfileModel::Remove(std::uint32_t section, std::u16string_view key,
                          std::optional<WriteRefusal>& refusal) {
  const KeyLookup key_line = LookUpKey(section, names_.Wanted(key));
  if (key_line.line == kNone) return false;
  const std::uint32_t index = key_line.line;
  if (index == head_ && lines_[index].next != kNone &&
      (refusal = RefusedStart(lines_[lines_[index].next].Raw()))) {
    return false;  // the next line would come first
  }
  Section& s = sections_[section];
  if (lines_[index].followed) {
    IndexNextDuplicate(s, key_line.slot, index);
  } else {
    s.keys.Erase(key_line.slot);
  }
  generation_ = NewGeneration();  // no cached lookup may hold the line
  if (s.last_entry == index) s.last_entry = EntryBefore(index);
  const std::uint32_t before = lines_[index].prev, after = lines_[index].next;
  Unlink(index);
  lines_[index].indexed = lines_[index].followed = 0;
  CheckSplit({before}, after);
  return true;
}

void ProfileModel::IndexNextDuplicate(Section& section, std::size_t slot, std::uint32_t removed) {
  // Only a key that has duplicates pays for a look through its section, which ends at
  // a header, also one inside a run.
  const std::string_view key = NameOf(removed);
  struct Found {
    std::uint32_t line = kNone;
    std::size_t offset = 0, size = 0, end_size = 0;  // of the entry in a run
  };
  const auto next_of_key = [&](std::uint32_t from) {
    for (std::uint32_t line = lines_[from].next; line != kNone && !lines_[line].header;
         line = lines_[line].next) {
      if (lines_[line].entry) {
        if (names_.Same(NameOf(line), key)) return Found{line};
        continue;
      }
      bool ended = false;
      std::size_t offset = 0;
      for (std::string_view rest = lines_[line].Raw(); !rest.empty() && !ended;) {
        const RawLine raw = codec_->FirstLine(rest);
        const LineBytes parts = Parts(raw.bytes.substr(0, raw.content_size));
        ended = parts.kind == LineKind::Header;
        if (parts.kind == LineKind::Entry && names_.Same(parts.name, key)) {
          return Found{line, offset, raw.bytes.size(), raw.bytes.size() - raw.content_size};
        }
        offset += raw.bytes.size();
        rest.remove_prefix(raw.bytes.size());
      }
      if (ended) break;
    }
    return Found{};
  };
  Found next = next_of_key(removed);
  if (next.line == kNone) {
    section.keys.Erase(slot);
    return;
  }
  if (IsRun(next.line)) {
    const std::uint32_t run = next.line;
    const std::uint32_t after_run = lines_[run].next;
    next.line = Isolate(run, next.offset, next.size, next.end_size);
    if (section.last_entry == run) {  // now the last of the pieces that holds an entry
      const std::uint32_t rest = lines_[next.line].next;
      std::size_t end_size = 0;
      section.last_entry =
          rest != after_run && LastEntryEnd(rest, end_size) != 0 ? rest : next.line;
    }
  }
  section.keys.Set(slot, next.line);
  lines_[next.line].indexed = 1;
  lines_[next.line].followed = next_of_key(next.line).line != kNone;
}

std::uint32_t ProfileModel::EntryBefore(std::uint32_t index) const {
  for (std::uint32_t line = lines_[index].prev; line != kNone && !lines_[line].header;
       line = lines_[line].prev) {
    std::size_t end_size = 0;
    if (lines_[line].entry || LastEntryEnd(line, end_size) != 0) return line;
  }
  return kNone;
}

std::size_t ProfileModel::LastEntryEnd(std::uint32_t run, std::size_t& end_size) const {
  // A header in the run begins a section that no read looks into: its entries are not
  // the section's.
  std::size_t end = 0, offset = 0;
  for (std::string_view rest = lines_[run].Raw(); !rest.empty();) {
    const RawLine raw = codec_->FirstLine(rest);
    const LineKind kind = Parts(raw.bytes.substr(0, raw.content_size)).kind;
    if (kind == LineKind::Header) break;
    offset += raw.bytes.size();
    rest.remove_prefix(raw.bytes.size());
    if (kind == LineKind::Entry) {
      end = offset;
      end_size = raw.bytes.size() - raw.content_size;
    }
  }
  return end;
}

std::uint32_t ProfileModel::SplitRun(std::uint32_t run, std::size_t at, std::size_t end_size) {
  if (lines_.size() >= kNone) throw std::length_error("too many lines in a profile file");
  const auto rest = static_cast<std::uint32_t>(lines_.size());
  Line& second = lines_.emplace_back();  // lines never move: `first` stays valid
  Line& first = lines_[run];
  second.bytes = first.bytes + at;
  second.size = first.size - at;
  second.end_size = first.end_size;
  second.header = second.entry = second.indexed = second.followed = 0;
  first.size = at;
  first.end_size = end_size;
  Link(rest, run);
  return rest;
}

std::uint32_t ProfileModel::Isolate(std::uint32_t run, std::size_t offset, std::size_t size,
                                    std::size_t end_size) {
  std::uint32_t line = run;
  if (offset > 0) {
    // The line before ends the first piece: its line end is the one before `offset`.
    const std::string_view before = lines_[run].Raw().substr(0, offset);
    std::size_t before_end = 0;
    ForEachLine(*codec_, before,
                [&](const RawLine& raw) { before_end = raw.bytes.size() - raw.content_size; });
    line = SplitRun(run, offset, before_end);
  }
  if (lines_[line].size > size) SplitRun(line, size, end_size);
  lines_[line].entry = 1;
  return line;
}

void ProfileModel::AppendSection(const Written& name, const Written& key, const Written& value) {
  const std::string_view line_break = LineBreak();
  if (tail_ != kNone) EndLine(tail_, line_break);
  scratch_.clear();
  codec_->EncodeInto(u"[", scratch_);
  Encode(name, scratch_);
  codec_->EncodeInto(u"]", scratch_);
  const std::uint32_t header = NewLine(scratch_, line_break, false);
  lines_[header].header = 1;
  // The write found no section of the name, so this one is the first.
  const std::uint32_t section = AddSection(header, LineNames::Hash(names_.Wanted(name.text)));
  Link(header, tail_);
  generation_ = NewGeneration();
  Insert(section, key, value, LineNames::Hash(names_.Wanted(key.text)));
}

std::string_view ProfileModel::LineBreak() const {
  // The line break of the file's first line: what the file already uses.
  if (head_ != kNone && lines_[head_].HasLineEnd()) return lines_[head_].LineEnd();
  return default_line_break_;
}

std::string_view ProfileModel::Keep(std::string_view content, std::string_view line_end) {
  const std::size_t size = content.size() + line_end.size();
  if (size == 0) return {};
  char* kept = static_cast<char*>(arena_.allocate(size, 1));
  std::memcpy(kept, content.data(), content.size());
  if (!line_end.empty()) std::memcpy(kept + content.size(), line_end.data(), line_end.size());
  return {kept, size};
}

std::uint32_t ProfileModel::NewLine(std::string_view content, std::string_view line_end,
                                    bool entry) {
  if (lines_.size() >= kNone) throw std::length_error("too many lines in a profile file");
  const std::string_view raw = Keep(content, line_end);
  Line& line = lines_.emplace_back();
  line.bytes = raw.data();
  line.size = raw.size();
  line.end_size = line_end.size();
  line.header = 0;
  line.entry = entry;
  line.indexed = line.followed = 0;
  line.prev = line.next = kNone;
  return static_cast<std::uint32_t>(lines_.size() - 1);
}

void ProfileModel::EndLine(std::uint32_t index, std::string_view line_break) {
  Line& line = lines_[index];
  if (line.HasLineEnd()) return;
  const std::string_view raw = Keep(line.Raw(), line_break);
  line.bytes = raw.data();
  line.size = raw.size();
  line.end_size = line_break.size();
}

bool ProfileModel::EndsSafely(std::uint32_t index) const {
  return index == kNone || EndsSafely(lines_[index]);
}

bool ProfileModel::EndsSafely(const Line& line) const {
  // Lines that each end in CR LF or LF cannot join, whatever stands around them.
  return line.HasLineEnd() &&
         (line.end_size != carriage_return_.size() || line.LineEnd() != carriage_return_);
}

// Marks the model stale unless these adjacent lines, then `next` (none at the file's
// end), still split into the same lines: a lone CR before an empty LF line, for one,
// would join them, and a Ctrl-Z ending a last line would become the file's trailer.
void ProfileModel::CheckSplit(std::initializer_list<std::uint32_t> window, std::uint32_t next) {
  if (std::all_of(window.begin(), window.end(), [&](std::uint32_t l) { return EndsSafely(l); }) &&
      EndsSafely(next)) {
    return;
  }
  // Each line stands for itself; a run only by its line next to the window, which is
  // all that can join with it: its last line's end before the window, its first line
  // after it. What a line holds besides its line end does not change where lines split.
  std::vector<std::string> pieces;
  for (const std::uint32_t line : window) {
    if (line == kNone) continue;
    const Line& l = lines_[line];
    pieces.emplace_back(l.header || l.entry ? std::string(l.Raw())
                                            : codec_->Encode(u"x") + std::string(l.LineEnd()));
  }
  const bool at_end = next == kNone || !lines_[next].HasLineEnd();
  if (next != kNone) {
    const Line& l = lines_[next];
    pieces.emplace_back(l.header || l.entry ? l.Raw() : codec_->FirstLine(l.Raw()).bytes);
  }
  std::string bytes;
  for (const std::string& piece : pieces) bytes += piece;
  if (at_end) bytes += trailer_;
  const SplitBytes split = codec_->Split(bytes);
  bool same =
      split.lines.size() == pieces.size() && split.trailer.size() == (at_end ? trailer_.size() : 0);
  for (std::size_t i = 0; same && i < pieces.size(); ++i) {
    same = split.lines[i].bytes.size() == pieces[i].size();
  }
  if (!same) stale_ = true;
}

// A file without a mark whose first bytes came to be one (a first line "яю" in
// Windows-1251 is FF FE) reads in that mark's encoding from now on.
bool ProfileModel::BeginsWithMark() const {
  // Every mark begins with one of these bytes, which hardly any first line does.
  if (head_ != kNone) {
    const char b = lines_[head_].bytes[0];
    if (b != '\xEF' && b != '\xFF' && b != '\xFE') return false;
  }
  constexpr std::size_t kLongestMark = 3;
  if (head_ != kNone && lines_[head_].size >= kLongestMark) {
    return &DetectCodec(lines_[head_].Raw().substr(0, kLongestMark)) != codec_;
  }
  char first[kLongestMark];
  std::size_t size = 0;
  for (std::uint32_t line = head_; line != kNone && size < kLongestMark; line = lines_[line].next) {
    for (const char b : lines_[line].Raw()) {
      if (size == kLongestMark) break;
      first[size++] = b;
    }
  }
  for (const char b : trailer_) {
    if (size < kLongestMark) first[size++] = b;
  }
  return &DetectCodec(std::string_view(first, size)) != codec_;
}

}  // namespace runtimelang::profile
