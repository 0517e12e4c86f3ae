/*
 * Indexes a section-and-key text file so that its entries can be walked in order or looked up by
 * name, keeping little more than positions and hashes beside the characters. The constructor
 * settles codec, name folding and text range; then Parse records entries and sections and works
 * out which entries reads find. Accessors that need a key or value parse the entry's line again
 * from the kept characters. A lookup is SectionId followed by FindIn, and EntryFinder remembers
 * the first step between calls. ForEachLine is a separate pass over raw bytes that builds no
 * index.
 */
#include "tools/language_file.h"

#include <algorithm>
#include <iostream>

#include "profile/codecs.h"
#include "profile/file_system.h"
#include "profile/first_of_each.h"
#include "profile/profile_model.h"
#include "profile/unicode_codecs.h"
#include "tools/failure.h"

namespace runtimelang::lngtool {
namespace {

// FNV-1a over a section's number and the units of a folded name.
constexpr std::uint32_t kHashStart = 2166136261u;
std::uint32_t HashStep(std::uint32_t hash, std::uint32_t unit) { return (hash ^ unit) * 16777619u; }

// The section number goes in first, so the same key in two sections normally hashes differently.
// Equal hashes prove nothing by themselves, so lookups compare the folded forms as well.
std::uint32_t HashOf(std::size_t section, std::u16string_view form) {
  std::uint32_t hash = HashStep(kHashStart, static_cast<std::uint32_t>(section));
  for (const char16_t unit : form) hash = HashStep(hash, unit);
  return hash;
}

}  // namespace

std::optional<LanguageFile> LanguageFile::Load(std::string_view name, Use use) {
  profile::Result<std::string> bytes = profile::ReadFileBytes(std::string(name));
  if (!bytes) {
    CannotRead(name, bytes.error().code);
    return std::nullopt;
  }
  std::optional<LanguageFile> file = FromBytes(std::string(name), std::move(*bytes));
  // Which entries reads find is known by now; the index that told it is let go.
  if (use == Use::WalkOnly) std::vector<NameRef>().swap(file->read_keys_);
  // read_ and section_names_ stay in a WalkOnly file, so IsRead and SectionId answer there as in
  // any other.
  return file;
}

LanguageFile LanguageFile::FromBytes(std::string name, std::string bytes) {
  return LanguageFile(std::move(name), std::move(bytes), {}, true, nullptr);
}

LanguageFile LanguageFile::Over(std::string name, std::string_view bytes,
                                const profile::ProfileCodec* as) {
  return LanguageFile(std::move(name), {}, bytes, false, as);
}

// A memberwise move is enough because no view into owned_ is stored: bytes() and Chars() make
// theirs on demand. A FileEntry made before the move is different, since its section view points
// into the old object's names_.
LanguageFile::LanguageFile(LanguageFile&&) noexcept = default;
LanguageFile& LanguageFile::operator=(LanguageFile&&) noexcept = default;
LanguageFile::~LanguageFile() = default;

// The initializers lean on the order of the member declarations: bytes() needs owns_, owned_ and
// outside_ set before codec_ is detected from it, and folding_ and utf16_ follow from codec_.
LanguageFile::LanguageFile(std::string name, std::string owned, std::string_view outside, bool owns,
                           const profile::ProfileCodec* as)
    : name_(std::move(name)),
      owns_(owns),
      owned_(std::move(owned)),
      outside_(outside),
      codec_(&profile::DetectCodec(bytes())),
      folding_(codec_->Encoding() == profile::TextEncoding::Windows1251
                   ? profile::NameFolding::Windows1251
                   : profile::NameFolding::Unicode),
      utf16_(profile::IsUtf16(*codec_)) {
  // A mark in the bytes outranks `as`. When `as` does win, folding_ and utf16_ have to change
  // along with codec_, or names would be folded and lines split by the rules of the detected
  // codec.
  if (as != nullptr && codec_->Mark().empty()) {
    codec_ = as;
    folding_ = as->Encoding() == profile::TextEncoding::Windows1251
                   ? profile::NameFolding::Windows1251
                   : profile::NameFolding::Unicode;
    utf16_ = profile::IsUtf16(*as);
  }
  // Detected again rather than asked of codec_, which may be `as` by now: only the mark that the
  // bytes really begin with may be skipped.
  const std::size_t mark = profile::DetectCodec(bytes()).Mark().size();
  const std::string_view after_mark = bytes().substr(mark);
  chars_begin_ = mark;
  if (utf16_) {
    // The cast relies on utf16_, which says that codec_ is a Utf16Codec.
    const auto& utf16 = static_cast<const profile::Utf16Codec&>(*codec_);
    utf16.DecodeUnits(after_mark.substr(0, after_mark.size() - utf16.Trailer(after_mark).size()),
                      units_);
    // Chars() is empty for a UTF-16 file; its text is in units_, and entry positions count units,
    // not bytes.
    chars_size_ = 0;
    Parse(std::u16string_view(units_));
  } else {
    // Must be set before Parse, which reads the text through Chars() both here and again inside
    // KeyForm.
    chars_size_ = after_mark.size() - profile::ByteTrailer(after_mark).size();
    Parse(Chars());
  }
}

// Instantiated for bytes and for UTF-16 units. The steps build on each other: entries and sections
// first, then the first section of each name, then the first entry of each key within those
// sections.
template <class Char>
void LanguageFile::Parse(std::basic_string_view<Char> text) {
  // A first pass counts what the second keeps, so that each is made at its size.
  std::size_t entries = 0, sections = 1, name_units = 0;
  const auto each_line = [&](const auto& visit) {
    std::uint64_t number = 0;
    // The step is span.size, line end included, while only content_size characters are parsed. The
    // number grows for each line of whatever kind, so an entry's number is its line in the file.
    for (std::size_t at = 0; at < text.size();) {
      const profile::LineSpan span = profile::FirstLineOf(text.substr(at));
      visit(at, ++number, profile::ParseLineOf(text.substr(at, span.content_size)));
      at += span.size;
    }
  };
  each_line([&](std::size_t, std::uint64_t, const profile::LineParts<Char>& parts) {
    if (parts.kind == profile::LineKind::Header) {
      ++sections;
      name_units += parts.name.size();  // no fewer characters than units of UTF-16
    } else if (parts.kind == profile::LineKind::Entry) {
      ++entries;
    }
  });
  entries_.reserve(entries);
  sections_.reserve(sections);
  names_.reserve(name_units);
  general_.reserve(sections);
  strings_.reserve(sections);
  const std::u16string general = LookupForm(kGeneralSection);
  const std::u16string strings = LookupForm(kStringsSection);
  // Section 0 begins at entry 0 with an empty name, so entries before the first header have a
  // section too, and SectionOfEntry finds one for any entry.
  sections_.push_back({0, 0});
  general_.push_back(false);
  strings_.push_back(false);
  each_line([&](std::size_t at, std::uint64_t number, const profile::LineParts<Char>& parts) {
    if (parts.kind == profile::LineKind::Header) {
      const std::u16string name = profile::Decoded(*codec_, parts.name);
      const std::u16string form = profile::FoldName(name, folding_);
      // The name is appended only further down, so its size is added here. With "General" and then
      // "Strings" the ends are 7 and 14, and NameOf(2) takes 7 units from 7.
      sections_.push_back({static_cast<std::uint32_t>(names_.size() + name.size()),
                           static_cast<std::uint32_t>(entries_.size())});
      general_.push_back(form == general);
      strings_.push_back(form == strings);
      names_ += name;
    } else if (parts.kind == profile::LineKind::Entry) {
      // A wrap list gets this index once for each 4 GB step passed since the last entry. If entry
      // 40 is the first to begin at or past 2^32, begin_wraps_ becomes {40}: HighBits gives 0 for
      // entry 39 and 1 << 32 for entry 40.
      const std::uint32_t index = static_cast<std::uint32_t>(entries_.size());
      while (std::uint64_t{at} >> 32 > begin_wraps_.size()) begin_wraps_.push_back(index);
      while (number >> 32 > number_wraps_.size()) number_wraps_.push_back(index);
      entries_.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(number)});
    }
  });

  // Only the first section of a name is read; the nameless one comes first of all.
  section_names_.reserve(sections_.size());
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    // Section names are hashed with 0 in the section's place, and SectionId has to hash the same
    // way to find them.
    section_names_.push_back({HashOf(0, SectionForm(s)), static_cast<std::uint32_t>(s)});
  }
  profile::KeepFirstOfEach(section_names_, [&](std::uint32_t a, std::uint32_t b) {
    return SectionForm(a) == SectionForm(b);
  });
  // Turns the list, which is in hash order, into flags by section, so that the walk below can go
  // in file order.
  std::vector<bool> first_of_name(sections_.size());
  for (const NameRef& ref : section_names_) first_of_name[ref.at] = true;

  // Within it, the first entry of a key.
  const auto each_read_section = [&](const auto& visit) {
    for (std::size_t s = 0; s < sections_.size(); ++s) {
      // A section runs up to the first entry of the next, the last one up to size(). First entries
      // 0, 2, 2 and 5 among 6 entries give the ranges 0-2, 2-2 (empty), 2-5 and 5-6, ends
      // excluded.
      const std::size_t end = s + 1 < sections_.size() ? sections_[s + 1].first_entry : size();
      if (first_of_name[s]) visit(s, sections_[s].first_entry, end);
    }
  };
  std::size_t candidates = 0;
  each_read_section(
      [&](std::size_t, std::size_t begin, std::size_t end) { candidates += end - begin; });
  read_keys_.reserve(candidates);
  each_read_section([&](std::size_t s, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      read_keys_.push_back({HashOf(s, KeyForm(i)), static_cast<std::uint32_t>(i)});
    }
  });
  // The section is compared before the key because equal hashes can come from different sections,
  // and the same key in two sections is two separate entries.
  profile::KeepFirstOfEach(read_keys_, [&](std::uint32_t a, std::uint32_t b) {
    return SectionOfEntry(a) == SectionOfEntry(b) && KeyForm(a) == KeyForm(b);
  });
  read_.resize(entries_.size());
  for (const NameRef& ref : read_keys_) read_[ref.at] = true;
}

std::u16string LanguageFile::LookupForm(std::u16string_view name) const {
  return profile::LookupFormOf(*codec_, name);
}

std::size_t LanguageFile::SectionOfEntry(std::size_t index) const {
  // Finds the first section that begins after the entry and steps back one. With first entries 0,
  // 2, 2 and 5, entry 2 gives section 2, not the empty section 1.
  const auto after = std::upper_bound(
      sections_.begin(), sections_.end(), index,
      [](std::size_t i, const Section& section) { return i < section.first_entry; });
  return static_cast<std::size_t>(after - sections_.begin()) - 1;
}

namespace {

// The high 32 bits of a place or number, from the entries at which they grew.
std::uint64_t HighBits(const std::vector<std::uint32_t>& wraps, std::size_t index) {
  return static_cast<std::uint64_t>(std::upper_bound(wraps.begin(), wraps.end(), index) -
                                    wraps.begin())
         << 32;
}

}  // namespace

std::uint64_t LanguageFile::BeginOf(std::size_t index) const {
  return HighBits(begin_wraps_, index) | entries_[index].begin;
}

std::uint64_t LanguageFile::NumberOf(std::size_t index) const {
  return HighBits(number_wraps_, index) | entries_[index].number;
}

std::u16string_view LanguageFile::NameOf(std::size_t section) const {
  const std::size_t begin = section == 0 ? 0 : sections_[section - 1].name_end;
  return std::u16string_view(names_).substr(begin, sections_[section].name_end - begin);
}

std::u16string LanguageFile::SectionForm(std::size_t section) const {
  return profile::FoldName(NameOf(section), folding_);
}

template <class Char>
std::basic_string_view<Char> LanguageFile::LineOf(std::basic_string_view<Char> text,
                                                  std::size_t index) const {
  // `text` must be the whole text that Parse walked, units_ or Chars(), since the position counts
  // from its start. The line end is not stored but searched for again on each call.
  text.remove_prefix(BeginOf(index));
  return text.substr(0, profile::FirstLineOf(text).content_size);
}

template <class Char>
FileEntry LanguageFile::EntryOf(std::basic_string_view<Char> text, std::size_t section,
                                std::size_t index, bool with_value) const {
  const profile::LineParts<Char> parts = profile::ParseLineOf(LineOf(text, index));
  // The section is a view into names_, so the entry must not outlive this file; key and value are
  // strings of its own.
  return {NumberOf(index),
          index,
          NameOf(section),
          section,
          profile::Decoded(*codec_, parts.name),
          with_value ? profile::AnswerOf(*codec_, parts.value) : std::u16string(),
          read_[index]};
}

FileEntry LanguageFile::Entry(std::size_t index) const {
  return EntryIn(SectionOfEntry(index), index);
}

FileEntry LanguageFile::EntryIn(std::size_t section, std::size_t index) const {
  return utf16_ ? EntryOf(std::u16string_view(units_), section, index, true)
                : EntryOf(Chars(), section, index, true);
}

FileEntry LanguageFile::EntryWithoutValue(std::size_t index) const {
  const std::size_t section = SectionOfEntry(index);
  return utf16_ ? EntryOf(std::u16string_view(units_), section, index, false)
                : EntryOf(Chars(), section, index, false);
}

std::u16string LanguageFile::RawOf(const FileEntry& entry) const {
  const auto raw = [&](auto text) {
    using Char = typename decltype(text)::value_type;
    const auto line = LineOf(text, entry.index);
    // The NUL cut comes first, so a "=" after a NUL does not count. Only the first "=" splits:
    // "a=b=c" gives "b=c", untrimmed. If the cut holds no "=", npos + 1 wraps to 0 and all of it
    // is returned.
    const auto cut = line.substr(0, line.find(Char('\0')));
    return profile::Decoded(*codec_, cut.substr(cut.find(Char('=')) + 1));
  };
  return utf16_ ? raw(std::u16string_view(units_)) : raw(Chars());
}

std::u16string LanguageFile::KeyForm(std::size_t index) const {
  const auto form = [&](auto text) {
    return profile::FoldName(
        profile::Decoded(*codec_, profile::ParseLineOf(LineOf(text, index)).name), folding_);
  };
  return utf16_ ? form(std::u16string_view(units_)) : form(Chars());
}

bool LanguageFile::InGeneral(const FileEntry& entry) const { return general_[entry.section_index]; }

bool LanguageFile::InStrings(const FileEntry& entry) const { return strings_[entry.section_index]; }

std::optional<std::size_t> LanguageFile::SectionId(std::u16string_view section) const {
  const std::u16string wanted = LookupForm(section);
  const std::uint32_t hash = HashOf(0, wanted);
  auto found = std::lower_bound(section_names_.begin(), section_names_.end(), hash,
                                [](const NameRef& ref, std::uint32_t h) { return ref.hash < h; });
  // Different names may share a hash, so the whole run of equal hashes is tried until a folded
  // form matches.
  for (; found != section_names_.end() && found->hash == hash; ++found) {
    if (SectionForm(found->at) == wanted) return found->at;
  }
  return std::nullopt;
}

// Only entries in the first section of a name are indexed. If sections 1 and 3 share a name, an id
// of 3 finds nothing, so the id should come from SectionId.
std::optional<FileEntry> LanguageFile::FindIn(std::size_t section_id,
                                              std::u16string_view key) const {
  const std::u16string wanted = LookupForm(key);
  const std::uint32_t hash = HashOf(section_id, wanted);
  auto found = std::lower_bound(read_keys_.begin(), read_keys_.end(), hash,
                                [](const NameRef& ref, std::uint32_t h) { return ref.hash < h; });
  for (; found != read_keys_.end() && found->hash == hash; ++found) {
    if (SectionOfEntry(found->at) == section_id && KeyForm(found->at) == wanted) {
      return Entry(found->at);
    }
  }
  return std::nullopt;
}

std::optional<FileEntry> EntryFinder::Find(const FileEntry& entry) {
  // section_ starts empty and so differs from any index, which makes the first call look its
  // section up. A missing section is remembered as well, as an empty id_. Only the last section is
  // kept, so entries in file order gain most.
  if (entry.section_index != section_) {
    section_ = entry.section_index;
    id_ = in_.SectionId(entry.section);
  }
  return id_ ? in_.FindIn(*id_, entry.key) : std::nullopt;
}

}  // namespace runtimelang::lngtool

namespace runtimelang::lngtool {

// The lines handed out follow one another without gaps: mark, the `bytes` of each line and the
// returned trailer together make up the whole input. The trailer is a view into the caller's
// bytes.
std::string_view ForEachLine(std::string_view bytes,
                             const std::function<void(const FileLine&)>& visit,
                             const profile::ProfileCodec* as) {
  const profile::ProfileCodec& detected = profile::DetectCodec(bytes);
  const profile::ProfileCodec& codec = as != nullptr && detected.Mark().empty() ? *as : detected;
  bytes.remove_prefix(detected.Mark().size());
  std::size_t number = 0;
  if (profile::IsUtf16(codec)) {
    // Lines are split on the units; unit i is the bytes 2i and 2i + 1.
    const auto& utf16 = static_cast<const profile::Utf16Codec&>(codec);
    const std::string_view trailer = utf16.Trailer(bytes);
    std::u16string units;
    utf16.DecodeUnits(bytes.substr(0, bytes.size() - trailer.size()), units);
    const std::u16string_view text = units;
    for (std::size_t at = 0; at < text.size();) {
      const profile::LineSpan span = profile::FirstLineOf(text.substr(at));
      // Positions in units are doubled to get bytes. A line at unit 10 with 2 characters and a
      // 2-unit line end has its bytes at 20, 8 long, of which 4 are content.
      visit({++number, text.substr(at, span.content_size), bytes.substr(2 * at, 2 * span.size),
             2 * span.content_size});
      at += span.size;
    }
    return trailer;
  }
  const std::string_view trailer = profile::ByteTrailer(bytes);
  bytes.remove_suffix(trailer.size());
  // Reused for each line, so the `content` a visitor receives holds only during that call and must
  // be copied to be kept.
  std::u16string content;
  for (std::size_t at = 0; at < bytes.size();) {
    const profile::LineSpan span = profile::FirstLineOf(bytes.substr(at));
    content = codec.Decode(bytes.substr(at, span.content_size));
    visit({++number, content, bytes.substr(at, span.size), span.content_size});
    at += span.size;
  }
  return trailer;
}

}  // namespace runtimelang::lngtool
