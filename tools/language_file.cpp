#include "tools/language_file.h"

#include <iostream>

#include "profile/file_system.h"
#include "tools/entry_removal.h"
#include "tools/failure.h"

namespace runtimelang::lngtool {

std::optional<LanguageFile> LanguageFile::Load(std::string_view name) {
  profile::Result<std::string> bytes = profile::ReadFileBytes(std::string(name));
  if (!bytes) {
    CannotRead(name, bytes.error().code);
    return std::nullopt;
  }
  return LanguageFile(std::string(name), std::move(*bytes));
}

LanguageFile LanguageFile::FromBytes(std::string name, std::string bytes) {
  return LanguageFile(std::move(name), std::move(bytes));
}

LanguageFile::LanguageFile(std::string name, std::string bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)), file_(profile::ProfileFile::Parse(bytes_)) {
  std::size_t header_line = 0;
  const auto add_section = [&](std::u16string_view section) {
    sections_.emplace_back(section);
    section_forms_.push_back(file_.LookupForm(section));
    section_ids_.emplace(section_forms_.back(), sections_.size() - 1);  // the first one stays
  };
  add_section(u"");  // the nameless one before the first header
  file_.ForEachEntry([&](const profile::ProfileEntryView& entry) {
    if (entry.header_line != header_line) {
      header_line = entry.header_line;
      add_section(entry.section);
    }
    entries_.push_back({entry.line, sections_.back(), sections_.size() - 1,
                        std::u16string(entry.key), std::u16string(entry.raw),
                        std::u16string(entry.value), entry.read});
  });
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Only the first section of a name holds entries that reads find.
    if (entries_[i].read) read_.emplace(IndexKey(entries_[i].section_index, entries_[i].key), i);
  }
}

std::u16string LanguageFile::IndexKey(std::size_t section_id, std::u16string_view key) const {
  // The section's number, then a NUL, which no key holds, then the key.
  std::u16string index_key;
  for (const char digit : std::to_string(section_id)) index_key += static_cast<char16_t>(digit);
  index_key += u'\0';
  return index_key + file_.LookupForm(key);
}

std::optional<std::size_t> LanguageFile::SectionId(std::u16string_view section) const {
  const auto found = section_ids_.find(file_.LookupForm(section));
  if (found == section_ids_.end()) return std::nullopt;
  return found->second;
}

const FileEntry* LanguageFile::FindIn(std::size_t section_id, std::u16string_view key) const {
  const auto found = read_.find(IndexKey(section_id, key));
  return found == read_.end() ? nullptr : &entries_[found->second];
}

bool LanguageFile::InSection(const FileEntry& entry, std::u16string_view name) const {
  // Unequal sizes, as a long name's and a short one's, compare at once.
  return section_forms_[entry.section_index] == file_.LookupForm(name);
}

const FileEntry* EntryFinder::Find(const FileEntry& entry) {
  if (entry.section.data() != section_) {
    section_ = entry.section.data();
    id_ = in_.SectionId(entry.section);
  }
  return id_ ? in_.FindIn(*id_, entry.key) : nullptr;
}

}  // namespace runtimelang::lngtool
