// Profile writes into the model: each edits the lines it concerns and keeps the lookups;
// the few that leave lines their bytes would not parse to mark the model stale.

#include <algorithm>

#include "profile/profile_model.h"
#include "profile/value_form.h"

namespace runtimelang::profile {
namespace {

std::optional<WriteRefusal> RefusedName(std::u16string_view section, std::u16string_view key,
                                        const std::optional<std::u16string>& value) {
  using Part = WriteRefusal::Part;
  using Reason = WriteRefusal::Reason;
  const auto control = [](std::u16string_view name, Part part) -> std::optional<WriteRefusal> {
    for (const char16_t c : name) {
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

WriteError Refused(const WriteRefusal& refusal) {
  return {make_error_code(StoreError::NameRefused), refusal};
}

}  // namespace

template <class Char>
typename LineModel<Char>::Text LineModel<Char>::Encoded(std::u16string_view text) const {
  if constexpr (std::is_same_v<Char, char>) {
    return codec_->Encode(text);
  } else {
    return Text(text);
  }
}

template <class Char>
std::uint64_t LineModel<Char>::AppendWritten(View chars) {
  const std::uint64_t begin = written_.size();
  written_ += chars;
  return begin;
}

template <class Char>
typename LineModel<Char>::View LineModel<Char>::LineBreak() const {
  // The line break of the file's first line: what the file already uses.
  static constexpr Char kCrLf[] = {Char('\r'), Char('\n')};
  const View crlf(kCrLf, 2);
  if (lines_.empty()) return crlf;
  const View first = Chars(lines_[0]);
  const LineSpan span = FirstLineOf(first);
  if (span.size == span.content_size) return crlf;
  return first.substr(span.content_size, span.size - span.content_size);
}

template <class Char>
void LineModel<Char>::EndLine(std::uint32_t index) {
  if (lines_[index].end_size != 0) return;
  const Text line_break(LineBreak());
  Text chars(Chars(lines_[index]));
  chars += line_break;
  Line& line = lines_[index];
  line.begin = AppendWritten(chars);
  line.written = true;
  line.size = static_cast<std::uint32_t>(chars.size());
  line.end_size = static_cast<std::uint8_t>(line_break.size());
}

template <class Char>
void LineModel<Char>::InsertLine(std::uint32_t at, View content, LineKind kind) {
  Text chars(content);
  chars += LineBreak();
  const std::uint8_t end_size = static_cast<std::uint8_t>(chars.size() - content.size());
  lines_.insert(
      lines_.begin() + at,
      {AppendWritten(chars), static_cast<std::uint32_t>(chars.size()), end_size, kind, true});
  for (std::size_t s = sections_.size(); s-- > 1 && sections_[s].header >= at;) {
    ++sections_[s].header;
  }
}

template <class Char>
void LineModel<Char>::EraseLine(std::uint32_t at) {
  lines_.erase(lines_.begin() + at);
  for (std::size_t s = sections_.size(); s-- > 1 && sections_[s].header > at;) {
    --sections_[s].header;
  }
}

template <class Char>
bool LineModel<Char>::Joins(std::uint32_t left, std::uint32_t right) const {
  if (left >= lines_.size() || right >= lines_.size()) return false;
  const Line& l = lines_[left];
  // Only a lone CR before a line that begins with LF makes two lines one.
  return l.end_size == 1 && Chars(l).back() == Char('\r') &&
         Chars(lines_[right]).front() == Char('\n');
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
bool LineModel<Char>::ReadsOtherwise(std::uint32_t around) const {
  if (Joins(around - 1, around) || Joins(around, around + 1)) return true;
  if constexpr (std::is_same_v<Char, char>) {
    // The first bytes, which a write may have made a byte-order mark of.
    if (around == 0 && codec_->Mark().empty()) {
      std::string first;
      for (std::size_t i = 0; i < lines_.size() && first.size() < 3; ++i) first += Chars(lines_[i]);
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
  const std::uint32_t found = FindSection(LookupFormOf(*codec_, section));
  const std::u16string wanted_key = LookupFormOf(*codec_, key);
  if (!value) {
    if (found == kNone) return false;
    const std::uint32_t line = FindKey(found, wanted_key);
    if (line == kNone) return false;
    return Remove(found, line, wanted_key);
  }
  const std::u16string text = FormOfValue(*value);
  if (found == kNone) {
    AppendSection(section, key, text);
    return true;
  }
  const std::uint32_t line = FindKey(found, wanted_key);
  if (line != kNone) return Replace(line, text);
  return Insert(found, key, text);
}

template <class Char>
Result<bool> LineModel<Char>::Replace(std::uint32_t index, std::u16string_view value) {
  const View content = Content(lines_[index]);
  const LineParts<Char> old = ParseLineOf(content);
  const Text encoded = Encoded(value);
  if (old.value == encoded) return false;  // the value it has: no byte changes
  Text chars(old.name);
  chars += Encoded(u"=");
  chars += encoded;
  if (content == chars) return false;
  // The line is written without the blanks it may have begun with.
  if (index == 0) {
    if (const std::optional<WriteRefusal> refusal = RefusedStart(old.name))
      return Refused(*refusal);
  }
  // At the file's end a Ctrl-Z would read as no part of the value.
  const Line& before = lines_[index];
  const View line_end = before.end_size == 0 && value.ends_with(u'\x1A')
                            ? LineBreak()
                            : Chars(before).substr(before.size - before.end_size);
  const std::size_t content_size = chars.size();
  chars += line_end;
  const bool bracket = old.name.find(Char('[')) != View::npos;
  const std::u16string old_name = bracket ? Folded(old.name) : u"";
  Line& line = lines_[index];
  line.begin = AppendWritten(chars);
  line.written = true;
  line.size = static_cast<std::uint32_t>(chars.size());
  line.end_size = static_cast<std::uint8_t>(chars.size() - content_size);
  if (bracket) {  // "[a=]" reads as a header
    const LineParts<Char> now = Parts(index);
    if (now.kind != LineKind::Entry || Folded(now.name) != old_name) stale_ = true;
  }
  if (ReadsOtherwise(index)) stale_ = true;
  return true;
}

template <class Char>
Result<bool> LineModel<Char>::Insert(std::uint32_t section, std::u16string_view key,
                                     std::u16string_view value) {
  // The key goes right after the section's last entry, else after its header, else at
  // the file's start.
  const std::uint32_t start = Start(section);
  std::uint32_t after = kNone;
  for (std::uint32_t line = End(section); line > start; --line) {
    if (lines_[line - 1].kind == LineKind::Entry) {
      after = line - 1;
      break;
    }
  }
  if (after == kNone) after = sections_[section].header;
  Text content = Encoded(key);
  if (after == kNone) {
    if (const std::optional<WriteRefusal> refusal = RefusedStart(content)) return Refused(*refusal);
  }
  content += Encoded(u"=");
  content += Encoded(value);
  const std::uint32_t at = after == kNone ? 0 : after + 1;
  if (after != kNone) EndLine(after);
  InsertLine(at, content, LineKind::Entry);
  const LineParts<Char> now = Parts(at);
  const std::u16string folded = Folded(now.name);
  const Section& s = sections_[section];
  if (s.indexed) {
    // The line comes after every entry of the section: no entry's place moves.
    const NameRef ref{Hash(folded), at - Start(section)};
    s.keys.insert(std::upper_bound(s.keys.begin(), s.keys.end(), ref,
                                   [](const NameRef& a, const NameRef& b) {
                                     return a.hash < b.hash || (a.hash == b.hash && a.at < b.at);
                                   }),
                  ref);
  }
  // "key=..." with a "[" or "=" in the key as written might read as another key or a header.
  if (now.kind != LineKind::Entry || folded != LookupFormOf(*codec_, key)) stale_ = true;
  if (ReadsOtherwise(at)) stale_ = true;
  return true;
}

template <class Char>
Result<bool> LineModel<Char>::Remove(std::uint32_t section, std::uint32_t index,
                                     const std::u16string& folded) {
  if (index == 0 && lines_.size() > 1) {  // the next line would come first
    if (const std::optional<WriteRefusal> refusal = RefusedStart(Chars(lines_[1]))) {
      return Refused(*refusal);
    }
  }
  EraseLine(index);
  const Section& s = sections_[section];
  if (s.indexed) {
    const std::uint32_t start = Start(section);
    const std::uint32_t rel = index - start;
    s.keys.erase(std::remove_if(s.keys.begin(), s.keys.end(),
                                [&](const NameRef& ref) { return ref.at == rel; }),
                 s.keys.end());
    for (NameRef& ref : s.keys) {
      if (ref.at > rel) --ref.at;
    }
    // A later entry of the key is the one a read finds now.
    const std::uint32_t next = NextOfKey(section, index - 1, folded);
    if (next != kNone) {
      const NameRef ref{Hash(folded), next - start};
      s.keys.insert(std::upper_bound(s.keys.begin(), s.keys.end(), ref,
                                     [](const NameRef& a, const NameRef& b) {
                                       return a.hash < b.hash || (a.hash == b.hash && a.at < b.at);
                                     }),
                    ref);
    }
  }
  if (index > 0 && Joins(index - 1, index)) stale_ = true;
  if (index == 0 && ReadsOtherwise(0)) stale_ = true;
  return true;
}

template <class Char>
void LineModel<Char>::AppendSection(std::u16string_view name, std::u16string_view key,
                                    std::u16string_view value) {
  const auto at = static_cast<std::uint32_t>(lines_.size());
  if (at > 0) EndLine(at - 1);
  Text header = Encoded(u"[");
  header += Encoded(name);
  header += Encoded(u"]");
  InsertLine(at, header, LineKind::Header);
  sections_.push_back({at});
  const auto section = static_cast<std::uint32_t>(sections_.size() - 1);
  if (sections_indexed_) {
    // The write found no section of the name, so this one is the first.
    const NameRef ref{Hash(Folded(Parts(at).name)), section};
    section_names_.insert(std::upper_bound(section_names_.begin(), section_names_.end(), ref,
                                           [](const NameRef& a, const NameRef& b) {
                                             return a.hash < b.hash ||
                                                    (a.hash == b.hash && a.at < b.at);
                                           }),
                          ref);
  }
  if (Joins(at - 1, at)) stale_ = true;
  (void)Insert(section, key, value);
}

template class LineModel<char>;
template class LineModel<char16_t>;

}  // namespace runtimelang::profile
