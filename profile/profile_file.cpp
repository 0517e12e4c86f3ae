/*
 * Decides which encoding a profile file is written in and passes the lookups, edits and output
 * themselves to ProfileModel. A write first checks its texts against the encoding, which may
 * refuse the value or rebuild a new file as UTF-8, and only then reaches the model. Both that
 * rebuild and a reparse after a write replace the whole model, so a section number from SectionOf
 * must not outlive a write.
 */
#include "profile/profile_file.h"

#include "profile/profile_model.h"
#include "profile/unicode_codecs.h"
#include "text/code_points.h"

namespace runtimelang::profile {

// The first character of `text` that a file in `codec` cannot hold; a lone surrogate,
// which is no character, is written as "?" in any encoding.
std::optional<char32_t> FirstNotHeld(const ProfileCodec& codec, std::u16string_view text) {
  // Nearly every text is ASCII, which every encoding holds: that is seen without a branch
  // for each character.
  char16_t any = 0;
  // The OR reaches 0x80 exactly when some unit does: "ab" gives 0x61 | 0x62 = 0x63, while one
  // 0x0416 among them lifts it past the limit. Empty text leaves 0.
  for (const char16_t c : text) any |= c;
  if (any < 0x80) return std::nullopt;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {  // every encoding holds ASCII
      ++i;
      continue;
    }
    const char32_t c = text::NextCodePoint(text, i);
    if (!text::IsSurrogate(c) && !codec.Holds(c)) return c;
  }
  return std::nullopt;
}

// Only this constructor starts with new_file_ set; a file parsed from zero bytes counts as
// existing, so its encoding stays fixed.
ProfileFile::ProfileFile() : model_(ProfileModel::Parse(std::string())), new_file_(true) {}
ProfileFile::ProfileFile(std::unique_ptr<ProfileModel> model) : model_(std::move(model)) {}
// Defined here, where ProfileModel is complete, because unique_ptr cannot delete an incomplete
// type.
ProfileFile::ProfileFile(ProfileFile&&) noexcept = default;
ProfileFile& ProfileFile::operator=(ProfileFile&&) noexcept = default;
ProfileFile::~ProfileFile() = default;

ProfileFile ProfileFile::Parse(std::string bytes) {
  return ProfileFile(ProfileModel::Parse(std::move(bytes)));
}

ProfileFile ProfileFile::ParseFor(std::string bytes, std::u16string_view section) {
  return ProfileFile(ProfileModel::Parse(std::move(bytes), section));
}

std::u16string ProfileFile::Read(std::u16string_view section, std::u16string_view key) const {
  return model_->Read(section, key);
}

std::uint32_t ProfileFile::SectionOf(std::u16string_view section) const {
  return model_->SectionOf(section);
}

std::u16string ProfileFile::ReadIn(std::uint32_t section, std::u16string_view key) const {
  return model_->ReadIn(section, key);
}

Result<bool> ProfileFile::Write(std::u16string_view section, std::u16string_view key,
                                const std::optional<std::u16string>& value) {
  if (const ProfileCodec& codec = model_->Codec(); codec.Encoding() == TextEncoding::Windows1251) {
    // Only the value can be refused here; in an existing file a name the code page lacks goes on
    // to the model. A value of 255 letters turns a new file into UTF-8, since a Windows-1251 read
    // would cut it to 254.
    const std::optional<char32_t> not_held = value ? FirstNotHeld(codec, *value) : std::nullopt;
    // Only a new file may still change its encoding for the names and the value's length.
    if (new_file_ && (not_held || FirstNotHeld(codec, section) || FirstNotHeld(codec, key) ||
                      (value && value->size() > kMaxValueLength &&
                       text::CountCharacters(*value) > kMaxValueLength))) {
      BecomeUtf8();
    } else if (not_held) {
      return Error{
          make_error_code(StoreError::NameRefused),
          WriteRefusal{WriteRefusal::Part::Value, WriteRefusal::Reason::NotInEncoding, *not_held}};
    }
  }
  Result<bool> changed = model_->Write(section, key, value);
  // The few writes that leave lines unlike their bytes parsed are parsed again.
  if (model_->MustBeParsedAgain()) {
    // Parse answers a file with the flag cleared, and without restoring it a new file could no
    // longer turn to UTF-8 at a later write.
    const bool new_file = new_file_;
    *this = Parse(Bytes());
    new_file_ = new_file;
  }
  return changed;
}

// Called only while the file is Windows-1251, which has no mark, so the bytes decoded here hold
// text alone and the result gets one mark.
void ProfileFile::BecomeUtf8() {
  const Utf8Codec& utf8 = Utf8Codec::Instance();
  std::string bytes(utf8.Mark());
  utf8.EncodeInto(model_->Codec().Decode(Bytes()), bytes);
  *this = Parse(std::move(bytes));
  new_file_ = true;
}

std::string ProfileFile::Bytes() const {
  StringSink sink;
  model_->WriteTo(sink);
  // A member of a local is not moved implicitly on return; without the move the whole file would
  // be copied.
  return std::move(sink.bytes);
}

bool ProfileFile::WriteTo(ByteSink& sink) const { return model_->WriteTo(sink); }

TextEncoding ProfileFile::Encoding() const { return model_->Codec().Encoding(); }

std::vector<ProfileEntry> ProfileFile::Entries() const {
  std::vector<ProfileEntry> entries;
  VisitEntries([&](const ProfileEntry& entry) { entries.push_back(entry); });
  return entries;
}

void ProfileFile::VisitEntries(const std::function<void(const ProfileEntry&)>& visit) const {
  ForEachEntry([&](const ProfileEntryView& entry) {
    visit({entry.line, std::u16string(entry.section), std::u16string(entry.key),
           std::u16string(entry.raw), std::u16string(entry.value), entry.read});
  });
}

void ProfileFile::ForEachEntry(const std::function<void(const ProfileEntryView&)>& visit) const {
  model_->ForEachEntry(visit);
}

std::u16string ProfileFile::LookupForm(std::u16string_view name) const {
  return LookupFormOf(model_->Codec(), name);
}

}  // namespace runtimelang::profile
