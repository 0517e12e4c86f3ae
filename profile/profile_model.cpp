#include "profile/profile_model.h"

#include <algorithm>

#include "profile/codecs.h"
#include "profile/first_of_each.h"
#include "profile/unicode_codecs.h"
#include "profile/value_form.h"

namespace runtimelang::profile {
namespace {

NameFolding FoldingOf(const ProfileCodec& codec) {
  return codec.Encoding() == TextEncoding::Windows1251 ? NameFolding::Windows1251
                                                       : NameFolding::Unicode;
}

// The units of a UTF-16 file after its mark and before its trailer.
std::u16string UnitsOf(const Utf16Codec& codec, std::string_view bytes) {
  std::u16string units;
  codec.DecodeUnits(bytes, units);
  return units;
}

std::optional<WriteRefusal> RefusedName(std::u16string_view section, std::u16string_view key,
                                        const std::optional<std::u16string>& value) {
  using Part = WriteRefusal::Part;
  using Reason = WriteRefusal::Reason;
  const auto control = [](std::u16string_view name, Part part) -> std::optional<WriteRefusal> {
    for (const char16_t c : name) {
      if (c > u'\r') continue;  // nearly every character: one comparison
      if (c == u'\r' || c == u'\n') return WriteRefusal{part, Reason::LineBreak, c};
      if (c == u'\0') return WriteRefusal{part, Reason::Nul, c};
    }
    return std::nullopt;
  };
  if (auto refused = control(section, Part::Section)) return refused;
  if (auto refused = control(key, Part::Key)) return refused;
  if (key.find(u'=') != std::u16string_view::npos) {
    return WriteRefusal{Part::Key, Reason::Equals, u'='};
  }
  // A line whose first non-blank character is "[" and that holds a "]" is a header.
  if (TrimBlanks(key).starts_with(u'[')) {
    const bool bracket = key.find(u']') != std::u16string_view::npos ||
                         (value && FormOfValue(*value).find(u']') != std::u16string::npos);
    if (bracket) return WriteRefusal{Part::Key, Reason::HeaderBracket, u']'};
  }
  return std::nullopt;
}

Error Refused(const WriteRefusal& refusal) {
  return {make_error_code(StoreError::NameRefused), refusal};
}

}  // namespace

std::unique_ptr<ProfileModel> ProfileModel::Parse(std::string bytes,
                                                  std::optional<std::u16string_view> focus) {
  const ProfileCodec& codec = DetectCodec(bytes);
  std::optional<std::u16string> wanted;
  if (focus) wanted = LookupFormOf(codec, *focus);
  const std::size_t mark = codec.Mark().size();
  if (IsUtf16(codec)) {
    const auto& utf16 = static_cast<const Utf16Codec&>(codec);
    const std::string_view after_mark = std::string_view(bytes).substr(mark);
    const std::string_view trailer = utf16.Trailer(after_mark);
    std::u16string units = UnitsOf(utf16, after_mark.substr(0, after_mark.size() - trailer.size()));
    std::string kept_trailer(trailer);
    std::string().swap(bytes);  // the units hold it all now
    return std::make_unique<LineModel<char16_t>>(codec, std::move(units), std::move(kept_trailer),
                                                 std::move(wanted));
  }
  const std::string_view trailer = ByteTrailer(std::string_view(bytes).substr(mark));
  std::string kept_trailer(trailer);
  bytes.resize(bytes.size() - trailer.size());
  bytes.erase(0, mark);
  return std::make_unique<LineModel<char>>(codec, std::move(bytes), std::move(kept_trailer),
                                           std::move(wanted));
}

template <class Char>
LineModel<Char>::LineModel(const ProfileCodec& codec, Text text, std::string trailer,
                           std::optional<std::u16string> focus)
    : codec_(&codec),
      folding_(FoldingOf(codec)),
      text_(std::move(text)),
      trailer_(std::move(trailer)),
      focus_(std::move(focus)) {
  in_focus_ = focus_seen_ = focus_ && focus_->empty();  // the nameless section comes first
  Parse();
}

template <class Char>
void LineModel<Char>::Parse() {
  if (focus_) {
    // Lines of their own are counted first, so that each section's vector is made at its
    // size: in a single write, where they are those of one section, they are most of what
    // the model holds.
    counting_ = true;
    ParseLines();
    counting_ = false;
    in_focus_ = focus_seen_ = focus_->empty();
  }
  ParseLines();
  std::vector<std::size_t>().swap(counted_);
  line_break_ = FirstLineBreak();
}

template <class Char>
void LineModel<Char>::ParseLines() {
  if (counting_) {
    counted_.assign(1, 0);
  } else {
    sections_.clear();
    section_names_.clear();
    StartSection();
  }
  const View text = text_;
  for (std::uint64_t at = 0; at < text.size();) {
    const LineSpan span = FirstLineOf(text.substr(at));
    LineParts<Char> parts = ParseLineOf(text.substr(at, span.content_size));
    if (focus_) parts.kind = InFocus(parts);
    AddLine(at, span, parts);
    at += span.size;
  }
  if (counting_) return;
  EndSection();
  sections_.shrink_to_fit();
  KeepFirstOfEach(section_names_, [&](std::uint32_t a, std::uint32_t b) {
    return Folded(Parts(sections_[a].lines[0]).name) == Folded(Parts(sections_[b].lines[0]).name);
  });
}

template <class Char>
void LineModel<Char>::StartSection() {
  if (!sections_.empty()) EndSection();
  sections_.emplace_back();
  if (focus_) {
    constexpr std::size_t kRoomForWrites = 8;  // a write adds a line or two
    sections_.back().lines.reserve(counted_[sections_.size() - 1] + kRoomForWrites);
  }
}

template <class Char>
void LineModel<Char>::EndSection() {
  // A section's vector grows as its lines come, and then holds no room more than them;
  // in a model with a focus it was made at the size counted, and no lookup is made.
  if (focus_) return;
  Section& section = sections_.back();
  section.lines.shrink_to_fit();
  KeepFirstOfEach(section.keys, [&](std::uint32_t a, std::uint32_t b) {
    return Folded(Parts(section.lines[a]).name) == Folded(Parts(section.lines[b]).name);
  });
}

template <class Char>
LineKind LineModel<Char>::InFocus(const LineParts<Char>& parts) {
  if (parts.kind == LineKind::Header) {
    if (in_focus_) {  // the header that ends the section stays one
      in_focus_ = false;
      return parts.kind;
    }
    if (!focus_seen_ && NameIs(*codec_, parts.name, *focus_)) {
      in_focus_ = focus_seen_ = true;
      return parts.kind;
    }
    return LineKind::Other;
  }
  return parts.kind == LineKind::Entry && !in_focus_ ? LineKind::Other : parts.kind;
}

template <class Char>
void LineModel<Char>::AddLine(std::uint64_t begin, LineSpan span, const LineParts<Char>& parts) {
  const LineKind kind = parts.kind;
  const auto end_size = static_cast<std::uint8_t>(span.size - span.content_size);
  // A last line without a line end stays a line of its own, so that giving it one
  // copies no more than it. Every line has a size: a counted one has been once there is.
  Line* before = nullptr;
  if (counting_) {
    if (last_counted_.size != 0) before = &last_counted_;
  } else if (!sections_.back().lines.empty()) {
    before = &sections_.back().lines.back();
  }
  if (kind == LineKind::Other && end_size != 0 && before != nullptr &&
      before->kind == LineKind::Other && before->end_size != 0 &&
      std::uint64_t{before->size} + span.size <= UINT32_MAX) {
    before->size += static_cast<std::uint32_t>(span.size);
    before->end_size = end_size;
    return;
  }
  const Line line{begin, static_cast<std::uint32_t>(span.size), end_size, kind, false};
  if (counting_) {
    last_counted_ = line;
    if (kind == LineKind::Header) counted_.push_back(0);
    ++counted_.back();
    return;
  }
  if (kind == LineKind::Header) StartSection();
  Section& section = sections_.back();
  section.lines.push_back(line);
  if (focus_) return;
  if (kind == LineKind::Entry) {
    section.keys.push_back(
        {HashOfName(*codec_, parts.name), static_cast<std::uint32_t>(section.lines.size() - 1)});
  } else if (kind == LineKind::Header) {
    section_names_.push_back(
        {HashOfName(*codec_, parts.name), static_cast<std::uint32_t>(sections_.size() - 1)});
  }
}

template <class Char>
typename LineModel<Char>::View LineModel<Char>::Chars(const Line& line) const {
  return View(line.written ? written_ : text_).substr(line.begin, line.size);
}

template <class Char>
typename LineModel<Char>::View LineModel<Char>::Content(const Line& line) const {
  return Chars(line).substr(0, line.size - line.end_size);
}

template <class Char>
std::uint32_t LineModel<Char>::FindSection(std::u16string_view wanted) const {
  if (wanted.empty()) return 0;  // the nameless section, whatever headers follow
  if (focus_) {
    for (std::uint32_t s = 1; s < sections_.size(); ++s) {
      if (NameIs(*codec_, Parts(sections_[s].lines[0]).name, wanted)) return s;
    }
    return kNone;
  }
  const std::uint32_t hash = HashOfLookup(wanted);
  auto found = std::lower_bound(section_names_.begin(), section_names_.end(), NameRef{hash, 0});
  for (; found != section_names_.end() && found->hash == hash; ++found) {
    if (NameIs(*codec_, Parts(sections_[found->at].lines[0]).name, wanted)) return found->at;
  }
  return kNone;
}

template <class Char>
typename LineModel<Char>::FoundKey LineModel<Char>::FindKey(std::uint32_t section,
                                                            std::u16string_view wanted) const {
  const Section& s = sections_[section];
  if (focus_) {
    const std::uint32_t line = NextOfKey(s, 0, wanted);
    if (line == kNone) return {};
    return {line, Parts(s.lines[line])};
  }
  const std::uint32_t hash = HashOfLookup(wanted);
  auto found = std::lower_bound(s.keys.begin(), s.keys.end(), NameRef{hash, 0});
  for (; found != s.keys.end() && found->hash == hash; ++found) {
    const LineParts<Char> parts = Parts(s.lines[found->at]);
    if (NameIs(*codec_, parts.name, wanted)) return {found->at, parts};
  }
  return {};
}

template <class Char>
std::uint32_t LineModel<Char>::NextOfKey(const Section& section, std::uint32_t from,
                                         std::u16string_view wanted) const {
  for (std::uint32_t at = from; at < section.lines.size(); ++at) {
    const Line& line = section.lines[at];
    if (line.kind == LineKind::Entry && NameIs(*codec_, Parts(line).name, wanted)) return at;
  }
  return kNone;
}

template <class Char>
std::u16string LineModel<Char>::Read(std::u16string_view section, std::u16string_view key) const {
  return ReadIn(SectionOf(section), key);
}

template <class Char>
std::uint32_t LineModel<Char>::SectionOf(std::u16string_view section) const {
  const LookupName name(*codec_, section);
  return FindSection(name.Units());
}

template <class Char>
std::u16string LineModel<Char>::ReadIn(std::uint32_t section, std::u16string_view key) const {
  if (section == kNone) return {};
  const LookupName name(*codec_, key);
  const FoundKey found = FindKey(section, name.Units());
  if (found.line == kNone) return {};
  return AnswerOf(*codec_, found.parts.value);
}

template <class Char>
bool LineModel<Char>::WriteTo(ByteSink& sink) const {
  if (!sink.Append(codec_->Mark())) return false;
  if constexpr (std::is_same_v<Char, char>) {
    for (const Section& section : sections_) {
      for (const Line& line : section.lines) {
        if (!sink.Append(Chars(line))) return false;
      }
    }
  } else {
    // Units become bytes a piece at a time, so that the file is never copied whole.
    constexpr std::size_t kPiece = 64 * 1024;
    std::string bytes;
    for (const Section& section : sections_) {
      for (const Line& line : section.lines) {
        codec_->EncodeInto(Chars(line), bytes);
        if (bytes.size() >= kPiece) {
          if (!sink.Append(bytes)) return false;
          bytes.clear();
        }
      }
    }
    if (!sink.Append(bytes)) return false;
  }
  return sink.Append(trailer_);
}

template <class Char>
void LineModel<Char>::ForEachEntry(
    const std::function<void(const ProfileEntryView&)>& visit) const {
  std::size_t number = 0, header_number = 0;
  bool first_of_name = true;  // whether reads look into the section
  std::u16string section_name, text;
  for (std::uint32_t s = 0; s < sections_.size(); ++s) {
    for (std::uint32_t at = 0; at < sections_[s].lines.size(); ++at) {
      const Line& line = sections_[s].lines[at];
      // Lines that join others are parsed here as any line is; none of them is read.
      for (View rest = Chars(line); !rest.empty();) {
        const LineSpan span = FirstLineOf(rest);
        ++number;
        text = Decoded(*codec_, rest.substr(0, span.content_size));
        rest.remove_prefix(span.size);
        text.erase(std::min(text.find(u'\0'), text.size()));
        const ParsedLine parsed = ParseLine(text);
        if (parsed.kind == LineKind::Header) {
          section_name = parsed.name;
          header_number = number;
          first_of_name =
              line.kind == LineKind::Header && FindSection(FoldName(section_name, folding_)) == s;
        } else if (parsed.kind == LineKind::Entry) {
          const bool read = line.kind == LineKind::Entry && first_of_name &&
                            FindKey(s, FoldName(parsed.name, folding_)).line == at;
          const std::u16string value = AnswerOf(*codec_, parsed.value);
          visit({number, header_number, section_name, parsed.name,
                 std::u16string_view(text).substr(text.find(u'=') + 1), value, read});
        }
      }
    }
  }
}

// Writing: each write edits the lines it concerns and keeps the lookups; the few that
// leave lines their bytes would not parse to mark the model stale.

template <class Char>
void LineModel<Char>::Append(Text& chars, std::u16string_view text) const {
  if constexpr (std::is_same_v<Char, char>) {
    codec_->EncodeInto(text, chars);
  } else {
    chars += text;
  }
}

template <class Char>
std::uint64_t LineModel<Char>::AppendWritten(View chars) {
  const std::uint64_t begin = written_.size();
  written_ += chars;
  return begin;
}

template <class Char>
std::optional<typename LineModel<Char>::Place> LineModel<Char>::Before(Place place) const {
  if (place.line > 0) return Place{place.section, place.line - 1};
  for (std::uint32_t s = place.section; s-- > 0;) {
    if (!sections_[s].lines.empty()) {
      return Place{s, static_cast<std::uint32_t>(sections_[s].lines.size() - 1)};
    }
  }
  return std::nullopt;
}

template <class Char>
std::optional<typename LineModel<Char>::Place> LineModel<Char>::AtOrAfter(Place place) const {
  if (place.line < sections_[place.section].lines.size()) return place;
  for (std::uint32_t s = place.section + 1; s < sections_.size(); ++s) {
    if (!sections_[s].lines.empty()) return Place{s, 0};
  }
  return std::nullopt;
}

template <class Char>
typename LineModel<Char>::View LineModel<Char>::FirstLineBreak() const {
  // The line break of the file's first line: what the file already uses.
  static constexpr Char kCrLf[] = {Char('\r'), Char('\n')};
  const View crlf(kCrLf, 2);
  const std::optional<Place> first = AtOrAfter({0, 0});
  if (!first) return crlf;
  const View chars = Chars(LineAt(*first));
  const LineSpan span = FirstLineOf(chars);
  if (span.size == span.content_size) return crlf;
  return chars.substr(span.content_size, span.size - span.content_size);
}

template <class Char>
void LineModel<Char>::EndLine(Place place) {
  Line& line = sections_[place.section].lines[place.line];
  if (line.end_size != 0) return;
  const Text line_break(LineBreak());
  Text chars(Chars(line));
  chars += line_break;
  line.begin = AppendWritten(chars);
  line.written = true;
  line.size = static_cast<std::uint32_t>(chars.size());
  line.end_size = static_cast<std::uint8_t>(line_break.size());
}

template <class Char>
void LineModel<Char>::InsertLine(Place at, LineKind kind) {
  const std::size_t content_size = line_.size();
  line_ += LineBreak();
  std::vector<Line>& lines = sections_[at.section].lines;
  lines.insert(lines.begin() + at.line,
               {AppendWritten(line_), static_cast<std::uint32_t>(line_.size()),
                static_cast<std::uint8_t>(line_.size() - content_size), kind, true});
}

template <class Char>
bool LineModel<Char>::Joins(std::optional<Place> left, std::optional<Place> right) const {
  if (!left || !right) return false;
  const Line& l = LineAt(*left);
  // Only a lone CR before a line that begins with LF makes two lines one.
  return l.end_size == 1 && Chars(l).back() == Char('\r') &&
         Chars(LineAt(*right)).front() == Char('\n');
}

template <class Char>
std::optional<WriteRefusal> LineModel<Char>::RefusedStart(View first) const {
  if (!codec_->Mark().empty()) return std::nullopt;
  if constexpr (std::is_same_v<Char, char>) {
    // A file without a mark whose first bytes came to be one (a first line "яю" in
    // Windows-1251 is FF FE) would read in that mark's encoding from then on.
    if (&DetectCodec(first.substr(0, 3)) == codec_) return std::nullopt;
    const std::u16string c = codec_->Decode(first.substr(0, 1));
    return WriteRefusal{WriteRefusal::Part::Key, WriteRefusal::Reason::ByteOrderMark,
                        c.empty() ? U'\0' : char32_t(c[0])};
  } else {
    return std::nullopt;
  }
}

template <class Char>
bool LineModel<Char>::ReadsOtherwise(Place around) const {
  const std::optional<Place> before = Before(around);
  if (Joins(before, around)) return true;
  // Only a line that ends in one character joins the next: the next is looked for then.
  if (LineAt(around).end_size == 1 && Joins(around, AtOrAfter({around.section, around.line + 1}))) {
    return true;
  }
  if constexpr (std::is_same_v<Char, char>) {
    // The first bytes, which a write may have made a byte-order mark of.
    if (!before && codec_->Mark().empty()) {
      std::string first;
      for (std::optional<Place> p = AtOrAfter({0, 0}); p && first.size() < 3;
           p = AtOrAfter({p->section, p->line + 1})) {
        first += Chars(LineAt(*p));
      }
      first += trailer_;
      return &DetectCodec(first.substr(0, 3)) != codec_;
    }
  }
  return false;
}

template <class Char>
Result<bool> LineModel<Char>::Write(std::u16string_view section, std::u16string_view key,
                                    const std::optional<std::u16string>& value) {
  if (const std::optional<WriteRefusal> refusal = RefusedName(section, key, value)) {
    return Refused(*refusal);
  }
  const LookupName key_name(*codec_, key);
  const std::uint32_t found = SectionWritten(section);
  if (!value) {
    if (found == kNone) return false;
    const std::uint32_t line = FindKey(found, key_name.Units()).line;
    if (line == kNone) return false;
    return Remove({found, line}, key_name.Units());
  }
  std::u16string form;
  const std::u16string_view text = IsOwnForm(*value) ? *value : (form = FormOfValue(*value));
  if (found == kNone) {
    AppendSection(section, key, key_name.Units(), text);
    return true;
  }
  const FoundKey existing = FindKey(found, key_name.Units());
  if (existing.line != kNone) return Replace({found, existing.line}, existing.parts, text);
  return Insert(found, key, key_name.Units(), text);
}

template <class Char>
std::uint32_t LineModel<Char>::SectionWritten(std::u16string_view section) {
  // A section keeps its place in sections_ for as long as the model lives (a write that
  // would make another header marks it stale, and it is parsed anew), so the section the
  // last write found is the one this finds when it has the same name.
  if (written_section_ == kNone || section != written_section_name_) {
    written_section_ = SectionOf(section);
    written_section_name_ = section;
  }
  return written_section_;
}

template <class Char>
Result<bool> LineModel<Char>::Replace(Place place, const LineParts<Char>& old,
                                      std::u16string_view value) {
  const Line& before = LineAt(place);
  const View content = Content(before);
  line_.assign(old.name);
  line_ += Char('=');
  const std::size_t value_at = line_.size();
  Append(line_, value);
  if (old.value == View(line_).substr(value_at)) return false;  // the value it has: no byte changes
  if (content == line_) return false;
  // The line is written without the blanks it may have begun with.
  if (!Before(place)) {
    if (const std::optional<WriteRefusal> refusal = RefusedStart(old.name))
      return Refused(*refusal);
  }
  // At the file's end a Ctrl-Z would read as no part of the value.
  const std::size_t content_size = line_.size();
  line_ += before.end_size == 0 && value.ends_with(u'\x1A')
               ? LineBreak()
               : Chars(before).substr(before.size - before.end_size);
  const bool bracket = old.name.find(Char('[')) != View::npos;
  const std::u16string old_name = bracket ? Folded(old.name) : u"";
  Line& line = sections_[place.section].lines[place.line];
  line.begin = AppendWritten(line_);
  line.written = true;
  line.size = static_cast<std::uint32_t>(line_.size());
  line.end_size = static_cast<std::uint8_t>(line_.size() - content_size);
  if (bracket) {  // "[a=]" reads as a header
    const LineParts<Char> now = Parts(line);
    if (now.kind != LineKind::Entry || Folded(now.name) != old_name) stale_ = true;
  }
  if (ReadsOtherwise(place)) stale_ = true;
  return true;
}

template <class Char>
Result<bool> LineModel<Char>::Insert(std::uint32_t section, std::u16string_view key,
                                     std::u16string_view wanted, std::u16string_view value) {
  // The key goes right after the section's last entry, else after its header, else at
  // the file's start.
  Section& s = sections_[section];
  std::uint32_t after = kNone;
  for (auto line = static_cast<std::uint32_t>(s.lines.size()); line > 0; --line) {
    if (s.lines[line - 1].kind == LineKind::Entry) {
      after = line - 1;
      break;
    }
  }
  if (after == kNone && section != 0) after = 0;  // its header
  line_.clear();
  Append(line_, key);
  if (after == kNone) {
    if (const std::optional<WriteRefusal> refusal = RefusedStart(line_)) return Refused(*refusal);
  }
  const bool bracket = line_.find(Char('[')) != Text::npos;
  line_ += Char('=');
  Append(line_, value);
  const Place at{section, after == kNone ? 0 : after + 1};
  if (after != kNone) EndLine({section, after});
  InsertLine(at, LineKind::Entry);
  if (!focus_) {
    // The line comes after every entry of the section: no entry's place moves. Its key
    // is the name wanted, unless the line is found below to read otherwise, and then the
    // model is parsed anew, its lookups with it.
    const NameRef ref{HashOfLookup(wanted), at.line};
    s.keys.insert(std::upper_bound(s.keys.begin(), s.keys.end(), ref), ref);
  }
  // A key that RefusedName let through reads back as itself, but for a "[" in it as
  // written, which might yet make the line a header.
  if (bracket) {
    const LineParts<Char> now = Parts(LineAt(at));
    if (now.kind != LineKind::Entry || !NameIs(*codec_, now.name, wanted)) stale_ = true;
  }
  if (ReadsOtherwise(at)) stale_ = true;
  return true;
}

template <class Char>
Result<bool> LineModel<Char>::Remove(Place place, std::u16string_view wanted) {
  if (!Before(place)) {  // the next line would come first
    if (const std::optional<Place> next = AtOrAfter({place.section, place.line + 1})) {
      if (const std::optional<WriteRefusal> refusal = RefusedStart(Chars(LineAt(*next)))) {
        return Refused(*refusal);
      }
    }
  }
  Section& s = sections_[place.section];
  s.lines.erase(s.lines.begin() + place.line);
  if (!focus_) {
    s.keys.erase(std::remove_if(s.keys.begin(), s.keys.end(),
                                [&](const NameRef& ref) { return ref.at == place.line; }),
                 s.keys.end());
    for (NameRef& ref : s.keys) {
      if (ref.at > place.line) --ref.at;
    }
    // A later entry of the key is the one a read finds now.
    const std::uint32_t next = NextOfKey(s, place.line, wanted);
    if (next != kNone) {
      const NameRef ref{HashOfLookup(wanted), next};
      s.keys.insert(std::upper_bound(s.keys.begin(), s.keys.end(), ref), ref);
    }
  }
  // The lines that now meet.
  const std::optional<Place> before = Before(place);
  const std::optional<Place> after = AtOrAfter(place);
  if (!before) line_break_ = FirstLineBreak();  // another line is the first now
  if (Joins(before, after)) stale_ = true;
  if (!before && after && ReadsOtherwise(*after)) stale_ = true;
  return true;
}

template <class Char>
void LineModel<Char>::AppendSection(std::u16string_view name, std::u16string_view key,
                                    std::u16string_view wanted, std::u16string_view value) {
  const std::optional<Place> last = Before({static_cast<std::uint32_t>(sections_.size()), 0});
  if (last) EndLine(*last);
  line_.assign(1, Char('['));
  Append(line_, name);
  line_ += Char(']');
  sections_.emplace_back();
  const auto section = static_cast<std::uint32_t>(sections_.size() - 1);
  InsertLine({section, 0}, LineKind::Header);
  if (!focus_) {
    // The write found no section of the name, so this one is the first.
    const NameRef ref{HashOfName(*codec_, Parts(sections_[section].lines[0]).name), section};
    section_names_.insert(std::upper_bound(section_names_.begin(), section_names_.end(), ref), ref);
  }
  written_section_ = section;  // the section of the name that SectionWritten was asked
  if (Joins(last, Place{section, 0})) stale_ = true;
  (void)Insert(section, key, wanted, value);
}

template class LineModel<char>;
template class LineModel<char16_t>;

}  // namespace runtimelang::profile
