#include "profile/profile_model.h"

#include <algorithm>
#include <array>

#include "profile/unicode_codecs.h"
#include "profile/value_form.h"
#include "text/code_points.h"
#include "text/codepage.h"

namespace runtimelang::profile {
namespace {

bool IsUtf16(const ProfileCodec& codec) {
  return codec.Encoding() == TextEncoding::Utf16LE || codec.Encoding() == TextEncoding::Utf16BE;
}

NameFolding FoldingOf(const ProfileCodec& codec) {
  return codec.Encoding() == TextEncoding::Windows1251 ? NameFolding::Windows1251
                                                       : NameFolding::Unicode;
}

// The text of characters as a model holds them: bytes decode through the codec, the
// units of a UTF-16 file are the text.
std::u16string Decoded(const ProfileCodec& codec, std::string_view bytes) {
  return codec.Decode(bytes);
}
std::u16string Decoded(const ProfileCodec& /*codec*/, std::u16string_view units) {
  return std::u16string(units);
}

template <class Char>
bool IsAscii(std::basic_string_view<Char> text) {
  return std::all_of(text.begin(), text.end(),
                     [](Char c) { return static_cast<std::make_unsigned_t<Char>>(c) < 0x80; });
}

// The folded form of one character of a name that is ASCII or, in Windows-1251, a byte:
// the two foldings agree on ASCII, and Windows-1251 folds character by character.
template <class Char>
char16_t FoldedUnit(bool windows1251, Char c) {
  const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
  if (unit < 0x80) {
    return unit >= 'A' && unit <= 'Z' ? static_cast<char16_t>(unit + ('a' - 'A'))
                                      : static_cast<char16_t>(unit);
  }
  if (!windows1251)
    return static_cast<char16_t>(unit);  // not reached: names beyond ASCII fold whole
  // The folded character of each byte of Windows-1251.
  static const std::array<char16_t, 256> kFolded = [] {
    std::array<char16_t, 256> folded{};
    for (std::size_t b = 0; b < folded.size(); ++b) {
      folded[b] = text::FoldCase(text::DecodeWindows1251Byte(static_cast<unsigned char>(b)));
    }
    return folded;
  }();
  return kFolded[static_cast<unsigned char>(unit)];
}

// Whether names fold unit by unit: ASCII in every encoding, any name in Windows-1251.
template <class Char>
bool FoldsByUnit(bool windows1251, std::basic_string_view<Char> name) {
  return (std::is_same_v<Char, char> && windows1251) || IsAscii(name);
}

bool IsWindows1251(const ProfileCodec& codec) {
  return codec.Encoding() == TextEncoding::Windows1251;
}

template <class Char>
std::u16string FoldedName(const ProfileCodec& codec, std::basic_string_view<Char> name) {
  const bool windows1251 = IsWindows1251(codec);
  if (!FoldsByUnit(windows1251, name)) return FoldName(Decoded(codec, name), FoldingOf(codec));
  std::u16string folded(name.size(), u'\0');
  std::transform(name.begin(), name.end(), folded.begin(),
                 [&](Char c) { return FoldedUnit(windows1251, c); });
  return folded;
}

// Whether `name`, a trimmed name of a line, has the lookup form `wanted`: compared unit
// by unit where names fold so, which is nearly always.
template <class Char>
bool NameIs(const ProfileCodec& codec, std::basic_string_view<Char> name,
            const std::u16string& wanted) {
  const bool windows1251 = IsWindows1251(codec);
  if (!FoldsByUnit(windows1251, name)) return FoldedName(codec, name) == wanted;
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (FoldedUnit(windows1251, name[i]) != wanted[i]) return false;
  }
  return true;
}

// FNV-1a over the units of a folded name.
constexpr std::uint32_t kHashStart = 2166136261u;
std::uint32_t HashStep(std::uint32_t hash, char16_t unit) { return (hash ^ unit) * 16777619u; }

// The hash of the lookup form of `name`, a trimmed name of a line, as HashOfForm makes it.
template <class Char>
std::uint32_t HashOfName(const ProfileCodec& codec, std::basic_string_view<Char> name) {
  const bool windows1251 = IsWindows1251(codec);
  std::uint32_t hash = kHashStart;
  if (FoldsByUnit(windows1251, name)) {
    for (const Char c : name) hash = HashStep(hash, FoldedUnit(windows1251, c));
    return hash;
  }
  for (const char16_t unit : FoldedName(codec, name)) hash = HashStep(hash, unit);
  return hash;
}

std::uint32_t HashOfForm(std::u16string_view folded) {
  std::uint32_t hash = kHashStart;
  for (const char16_t unit : folded) hash = HashStep(hash, unit);
  return hash;
}

// A read of one entry line by line, stopping at the end of the first section of the name.
template <class Char>
std::u16string ReadLines(const ProfileCodec& codec, std::basic_string_view<Char> text,
                         std::u16string_view section, std::u16string_view key) {
  const std::u16string wanted_section = LookupFormOf(codec, section);
  const std::u16string wanted_key = LookupFormOf(codec, key);
  bool looking = wanted_section.empty();  // the nameless section comes first
  while (!text.empty()) {
    const LineSpan span = FirstLineOf(text);
    const LineParts<Char> parts = ParseLineOf(text.substr(0, span.content_size));
    text.remove_prefix(span.size);
    if (parts.kind == LineKind::Header) {
      if (looking) return {};  // only the first section of a name is read
      looking = NameIs(codec, parts.name, wanted_section);
    } else if (parts.kind == LineKind::Entry && looking && NameIs(codec, parts.name, wanted_key)) {
      return AnswerOf(codec, parts.value);
    }
  }
  return {};
}

// The units of a UTF-16 file after its mark and before its trailer.
std::u16string UnitsOf(const Utf16Codec& codec, std::string_view bytes) {
  std::u16string units;
  codec.DecodeUnits(bytes, units);
  return units;
}

// Sorts `refs` by hash, then place, and keeps of the refs whose names fold alike only
// the first.
template <class FoldedOf>
void SortFirstOfEach(std::vector<std::pair<std::uint32_t, std::uint32_t>>& refs,
                     FoldedOf folded_of) {
  std::sort(refs.begin(), refs.end());
  std::size_t kept = 0;
  for (std::size_t run = 0; run < refs.size();) {
    std::size_t run_end = run;
    while (run_end < refs.size() && refs[run_end].first == refs[run].first) ++run_end;
    const std::size_t run_kept = kept;
    for (std::size_t i = run; i < run_end; ++i) {
      // Names of one hash are nearly always one name: each is held against those kept.
      const std::u16string name = run_end - run > 1 ? folded_of(refs[i].second) : u"";
      bool seen = false;
      for (std::size_t k = run_kept; k < kept && !seen; ++k)
        seen = folded_of(refs[k].second) == name;
      if (!seen) refs[kept++] = refs[i];
    }
    run = run_end;
  }
  refs.resize(kept);
  refs.shrink_to_fit();
}

}  // namespace

std::u16string LookupFormOf(const ProfileCodec& codec, std::u16string_view name) {
  name = TrimBlanks(name);
  // ASCII is stored as it is in every encoding.
  if (IsAscii(name)) return FoldedName(codec, name);
  return FoldName(codec.Decode(codec.Encode(name)), FoldingOf(codec));
}

template <class Char>
std::u16string AnswerOf(const ProfileCodec& codec, std::basic_string_view<Char> value) {
  std::u16string text = ValueOfForm(Decoded(codec, value));
  // Files without a mark keep the old length of values; Unicode files read them whole.
  if (codec.Encoding() == TextEncoding::Windows1251) {
    text.resize(text::FirstCharacters(text, kMaxValueLength).size());
  }
  return text;
}

template std::u16string AnswerOf(const ProfileCodec& codec, std::string_view value);
template std::u16string AnswerOf(const ProfileCodec& codec, std::u16string_view value);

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

std::u16string ProfileFile::ReadOnce(std::string_view bytes, std::u16string_view section,
                                     std::u16string_view key) {
  const ProfileCodec& codec = DetectCodec(bytes);
  bytes.remove_prefix(codec.Mark().size());
  if (IsUtf16(codec)) {
    const auto& utf16 = static_cast<const Utf16Codec&>(codec);
    bytes.remove_suffix(utf16.Trailer(bytes).size());
    const std::u16string units = UnitsOf(utf16, bytes);
    return ReadLines(codec, std::u16string_view(units), section, key);
  }
  bytes.remove_suffix(ByteTrailer(bytes).size());
  return ReadLines(codec, bytes, section, key);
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
  const View text = text_;
  if (focus_) {
    // Lines of their own are counted first, so that the vector is made at its size: in a
    // single write, where they are those of one section, it is most of what the model holds.
    counting_ = true;
    ParseLines();
    counting_ = false;
    in_focus_ = focus_seen_ = focus_->empty();
    constexpr std::size_t kRoomForWrites = 8;  // a write adds a line or two
    lines_.reserve(counted_ + kRoomForWrites);
  } else {
    // At most one line of its own for each line end and the last line, and at most two
    // for each "=" or "[": only headers and entries have one, each followed by at most
    // one of the lines that join.
    const auto count = [&](char c) {
      return static_cast<std::size_t>(std::count(text.begin(), text.end(), Char(c)));
    };
    lines_.reserve(std::min(count('\n') + count('\r') + 1, 2 * (count('=') + count('[')) + 1));
  }
  ParseLines();
}

template <class Char>
void LineModel<Char>::ParseLines() {
  sections_.push_back({kNone});
  const View text = text_;
  for (std::uint64_t at = 0; at < text.size();) {
    const LineSpan span = FirstLineOf(text.substr(at));
    const View content = text.substr(at, span.content_size);
    const LineKind kind = ParseLineOf(content).kind;
    AddLine(at, span, focus_ ? InFocus(kind, content) : kind);
    at += span.size;
  }
  if (counting_) sections_.clear();
}

template <class Char>
LineKind LineModel<Char>::InFocus(LineKind kind, View content) {
  if (kind == LineKind::Header) {
    if (in_focus_) {  // the header that ends the section stays one
      in_focus_ = false;
      return kind;
    }
    if (!focus_seen_ && Folded(ParseLineOf(content).name) == *focus_) {
      in_focus_ = focus_seen_ = true;
      return kind;
    }
    return LineKind::Other;
  }
  return kind == LineKind::Entry && !in_focus_ ? LineKind::Other : kind;
}

template <class Char>
void LineModel<Char>::AddLine(std::uint64_t begin, LineSpan span, LineKind kind) {
  const auto end_size = static_cast<std::uint8_t>(span.size - span.content_size);
  // A last line without a line end stays a line of its own, so that giving it one
  // copies no more than it.
  Line* before = counting_ ? (counted_ > 0 ? &last_counted_ : nullptr)
                           : (lines_.empty() ? nullptr : &lines_.back());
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
    ++counted_;
    return;
  }
  lines_.push_back(line);
  if (kind == LineKind::Header) {
    sections_.push_back({static_cast<std::uint32_t>(lines_.size() - 1)});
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
LineParts<Char> LineModel<Char>::Parts(std::uint32_t line) const {
  return ParseLineOf(Content(lines_[line]));
}

template <class Char>
std::u16string LineModel<Char>::Folded(View name) const {
  return FoldedName(*codec_, name);
}

template <class Char>
std::uint32_t LineModel<Char>::Hash(std::u16string_view folded) {
  return HashOfForm(folded);
}

template <class Char>
std::uint32_t LineModel<Char>::Start(std::uint32_t section) const {
  return sections_[section].header == kNone ? 0 : sections_[section].header;
}

template <class Char>
std::uint32_t LineModel<Char>::End(std::uint32_t section) const {
  return section + 1 < sections_.size() ? sections_[section + 1].header
                                        : static_cast<std::uint32_t>(lines_.size());
}

template <class Char>
void LineModel<Char>::IndexSections() const {
  if (sections_indexed_.load(std::memory_order_acquire)) return;
  const std::lock_guard<std::mutex> lock(index_mutex_);
  if (sections_indexed_.load(std::memory_order_relaxed)) return;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> refs;
  refs.reserve(sections_.size());
  const auto folded_of = [&](std::uint32_t s) { return Folded(Parts(sections_[s].header).name); };
  for (std::uint32_t s = 1; s < sections_.size(); ++s) {
    refs.emplace_back(HashOfName(*codec_, Parts(sections_[s].header).name), s);
  }
  SortFirstOfEach(refs, folded_of);
  section_names_.clear();
  for (const auto& [hash, s] : refs) section_names_.push_back({hash, s});
  sections_indexed_.store(true, std::memory_order_release);
}

template <class Char>
void LineModel<Char>::IndexKeys(const Section& section, std::uint32_t index) const {
  if (section.indexed.load(std::memory_order_acquire)) return;
  const std::lock_guard<std::mutex> lock(index_mutex_);
  if (section.indexed.load(std::memory_order_relaxed)) return;
  const std::uint32_t start = Start(index);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> refs;
  const auto folded_of = [&](std::uint32_t at) { return Folded(Parts(start + at).name); };
  for (std::uint32_t line = start; line < End(index); ++line) {
    if (lines_[line].kind == LineKind::Entry)
      refs.emplace_back(HashOfName(*codec_, Parts(line).name), line - start);
  }
  SortFirstOfEach(refs, folded_of);
  section.keys.clear();
  section.keys.reserve(refs.size());
  for (const auto& [hash, at] : refs) section.keys.push_back({hash, at});
  section.indexed.store(true, std::memory_order_release);
}

template <class Char>
std::uint32_t LineModel<Char>::FindSection(const std::u16string& wanted) const {
  if (wanted.empty()) return 0;  // the nameless section, whatever headers follow
  if (focus_) {
    for (std::uint32_t s = 1; s < sections_.size(); ++s) {
      if (NameIs(*codec_, Parts(sections_[s].header).name, wanted)) return s;
    }
    return kNone;
  }
  IndexSections();
  const std::uint32_t hash = Hash(wanted);
  auto found = std::lower_bound(section_names_.begin(), section_names_.end(), hash,
                                [](const NameRef& ref, std::uint32_t h) { return ref.hash < h; });
  for (; found != section_names_.end() && found->hash == hash; ++found) {
    if (NameIs(*codec_, Parts(sections_[found->at].header).name, wanted)) return found->at;
  }
  return kNone;
}

template <class Char>
std::uint32_t LineModel<Char>::FindKey(std::uint32_t section, const std::u16string& wanted) const {
  if (focus_) {
    for (std::uint32_t line = Start(section); line < End(section); ++line) {
      if (lines_[line].kind == LineKind::Entry && NameIs(*codec_, Parts(line).name, wanted)) {
        return line;
      }
    }
    return kNone;
  }
  const Section& s = sections_[section];
  IndexKeys(s, section);
  const std::uint32_t hash = Hash(wanted);
  auto found = std::lower_bound(s.keys.begin(), s.keys.end(), hash,
                                [](const NameRef& ref, std::uint32_t h) { return ref.hash < h; });
  for (; found != s.keys.end() && found->hash == hash; ++found) {
    const std::uint32_t line = Start(section) + found->at;
    if (NameIs(*codec_, Parts(line).name, wanted)) return line;
  }
  return kNone;
}

template <class Char>
std::uint32_t LineModel<Char>::NextOfKey(std::uint32_t section, std::uint32_t after,
                                         const std::u16string& folded) const {
  for (std::uint32_t line = after + 1; line < End(section); ++line) {
    if (lines_[line].kind == LineKind::Entry && NameIs(*codec_, Parts(line).name, folded)) {
      return line;
    }
  }
  return kNone;
}

template <class Char>
std::u16string LineModel<Char>::Read(std::u16string_view section, std::u16string_view key) const {
  return ReadIn(SectionOf(section), key);
}

template <class Char>
std::uint32_t LineModel<Char>::SectionOf(std::u16string_view section) const {
  return FindSection(LookupFormOf(*codec_, section));
}

template <class Char>
std::u16string LineModel<Char>::ReadIn(std::uint32_t found, std::u16string_view key) const {
  if (found == kNone) return {};
  const std::uint32_t line = FindKey(found, LookupFormOf(*codec_, key));
  if (line == kNone) return {};
  return AnswerOf(*codec_, Parts(line).value);
}

template <class Char>
bool LineModel<Char>::WriteTo(ByteSink& sink) const {
  if (!sink.Append(codec_->Mark())) return false;
  if constexpr (std::is_same_v<Char, char>) {
    for (const Line& line : lines_) {
      if (!sink.Append(Chars(line))) return false;
    }
  } else {
    // Units become bytes a piece at a time, so that the file is never copied whole.
    constexpr std::size_t kPiece = 64 * 1024;
    std::string bytes;
    for (const Line& line : lines_) {
      codec_->EncodeInto(Chars(line), bytes);
      if (bytes.size() >= kPiece) {
        if (!sink.Append(bytes)) return false;
        bytes.clear();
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
  std::uint32_t section = 0;
  bool first_of_name = true;  // whether reads look into the section
  std::u16string section_name, text;
  for (std::uint32_t index = 0; index < lines_.size(); ++index) {
    const Line& line = lines_[index];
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
        if (line.kind == LineKind::Header) ++section;
        first_of_name = line.kind == LineKind::Header &&
                        FindSection(FoldName(section_name, folding_)) == section;
      } else if (parsed.kind == LineKind::Entry) {
        const bool read = line.kind == LineKind::Entry && first_of_name &&
                          FindKey(section, FoldName(parsed.name, folding_)) == index;
        const std::u16string value = AnswerOf(*codec_, parsed.value);
        visit({number, header_number, section_name, parsed.name,
               std::u16string_view(text).substr(text.find(u'=') + 1), value, read});
      }
    }
  }
}

template class LineModel<char>;
template class LineModel<char16_t>;

}  // namespace runtimelang::profile
