#include "tools/language_file.h"

#include <iostream>

#include "profile/atomic_file.h"
#include "tools/entry_removal.h"
#include "tools/failure.h"

namespace runtimelang::lngtool {

std::optional<LanguageFile> LanguageFile::Load(std::string_view name) {
  std::optional<std::string> bytes = profile::ReadWholeFile(std::string(name));
  if (!bytes) {
    CannotRead(name);
    return std::nullopt;
  }
  return LanguageFile(std::string(name), std::move(*bytes));
}

LanguageFile LanguageFile::FromBytes(std::string name, std::string bytes) {
  return LanguageFile(std::move(name), std::move(bytes));
}

LanguageFile::LanguageFile(std::string name, std::string bytes)
    : name_(std::move(name)),
      bytes_(std::move(bytes)),
      file_(profile::ProfileFile::Parse(bytes_)),
      entries_(file_.Entries()) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].read) read_.emplace(IndexKey(entries_[i].section, entries_[i].key), i);
  }
}

std::u16string LanguageFile::IndexKey(std::u16string_view section, std::u16string_view key) const {
  return EntryKey(file_, section, key);
}

const profile::ProfileEntry* LanguageFile::Find(std::u16string_view section,
                                                std::u16string_view key) const {
  const auto found = read_.find(IndexKey(section, key));
  return found == read_.end() ? nullptr : &entries_[found->second];
}

bool LanguageFile::SameSection(std::u16string_view section, std::u16string_view other) const {
  return file_.LookupForm(section) == file_.LookupForm(other);
}

}  // namespace runtimelang::lngtool
