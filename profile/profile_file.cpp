#include "profile/profile_file.h"

#include "profile/profile_model.h"

namespace runtimelang::profile {

ProfileFile::ProfileFile() : model_(std::make_unique<ProfileModel>()) {}
ProfileFile::ProfileFile(std::unique_ptr<ProfileModel> model) : model_(std::move(model)) {}
ProfileFile::ProfileFile(ProfileFile&&) noexcept = default;
ProfileFile& ProfileFile::operator=(ProfileFile&&) noexcept = default;
ProfileFile::~ProfileFile() = default;

ProfileFile ProfileFile::Parse(std::string bytes) {
  return ProfileFile(std::make_unique<ProfileModel>(std::move(bytes)));
}

ProfileFile ProfileFile::ParseFor(std::string bytes, std::u16string_view section) {
  return ProfileFile(std::make_unique<ProfileModel>(std::move(bytes), section));
}

std::u16string ProfileFile::Read(std::u16string_view section, std::u16string_view key) const {
  return model_->Read(section, key);
}

bool ProfileFile::Write(std::u16string_view section, std::u16string_view key,
                        const std::optional<std::u16string>& value) {
  std::optional<WriteRefusal> refusal;
  return Write(section, key, value, refusal);
}

bool ProfileFile::Write(std::u16string_view section, std::u16string_view key,
                        const std::optional<std::u16string>& value,
                        std::optional<WriteRefusal>& refusal) {
  const bool changed = model_->Write(section, key, value, refusal);
  // The few writes that leave the model unlike its bytes parsed are parsed again.
  if (model_->MustBeParsedAgain(changed)) *this = Parse(Bytes());
  return changed;
}

std::string ProfileFile::Bytes() const { return model_->Bytes(); }

bool ProfileFile::WriteTo(ByteSink& sink) const { return model_->WriteTo(sink); }

TextEncoding ProfileFile::Encoding() const { return model_->Encoding(); }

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
  return model_->LookupForm(name);
}

}  // namespace runtimelang::profile
