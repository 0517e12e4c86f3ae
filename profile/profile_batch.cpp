#include "profile/profile_batch.h"

#include <new>
#include <system_error>

#include "profile/file_system.h"

namespace runtimelang::profile {
namespace {

// The model of the file that `lock` holds, read under it; for writes of `section`
// alone when one is given.
Result<ProfileFile> OpenLocked(const WriteLock& lock,
                               std::optional<std::u16string_view> section = {}) {
  if (!lock.held()) return lock.error();
  if (!lock.status()) return ProfileFile();  // not there yet
  Result<std::string> bytes = lock.Read();
  if (!bytes) return bytes.error();
  return section ? ProfileFile::ParseFor(std::move(*bytes), *section)
                 : ProfileFile::Parse(std::move(*bytes));
}

Result<WriteStatus> Replace(const WriteLock& lock, const ProfileFile& file) {
  return ReplaceLockedFile(lock, [&](ByteSink& sink) { return file.WriteTo(sink); });
}

// Runs `attempt` again while it fails because another writer created the file first:
// then the file exists, and the next attempt locks it and starts from its bytes.
template <class Attempt>
Result<WriteStatus> Retried(Attempt attempt) {
  constexpr int kAttempts = 8;
  for (int i = 1;; ++i) {
    Result<WriteStatus> status = attempt();
    if (status || status.error().code != StoreError::CreatedMeanwhile || i == kAttempts) {
      return status;
    }
  }
}

}  // namespace

ProfileBatch::~ProfileBatch() {
  // A destructor has no one to return a reason to: a caller that wants it commits first.
  try {
    static_cast<void>(Commit());
  } catch (...) {  // a file not yet replaced keeps its bytes
  }
}

ProfileBatch::Entry& ProfileBatch::Load(const std::filesystem::path& file) {
  auto found = files_.find(file.native());
  if (found == files_.end()) found = files_.emplace(file.native(), Entry{file}).first;
  return found->second;  // nodes of the map stay where they are
}

ProfileBatch::File ProfileBatch::FileOf(const std::filesystem::path& file) {
  return File(*this, Load(file));
}

void ProfileBatch::ReadIn(Entry& entry) {
  if (entry.loaded) return;
  Result<std::string> bytes = ReadFileBytes(entry.path);
  if (bytes) {
    entry.file = ProfileFile::Parse(std::move(*bytes));
  } else {
    entry.read_error = bytes.error().code;
    // A file that is not there reads as empty and may be created. One that exists but
    // cannot be read gets no model: writing it would replace contents never seen.
    std::error_code error;
    const bool exists = std::filesystem::exists(entry.path, error);
    if (!exists && !error) entry.file = ProfileFile();
  }
  entry.loaded = true;
}

Result<void> ProfileBatch::Open(const std::filesystem::path& file) {
  Entry& entry = Load(file);
  ReadIn(entry);
  if (entry.read_error) return entry.read_error;
  return {};
}

std::u16string ProfileBatch::LookupForm(const std::filesystem::path& file,
                                        std::u16string_view name) {
  Entry& entry = Load(file);
  ReadIn(entry);
  return entry.file ? entry.file->LookupForm(name) : ProfileFile().LookupForm(name);
}

void ProfileBatch::Lock(Entry& entry) {
  // What was read before is read again under the lock: a write must start from the
  // file as no other writer can change it any more.
  entry.file.reset();
  entry.last_section.reset();
  entry.loaded = true;
  entry.lock = std::make_unique<WriteLock>(entry.path);
  Result<ProfileFile> file = OpenLocked(*entry.lock);
  if (file) {
    entry.file = std::move(*file);
  } else if (!entry.error) {
    entry.error = file.error();
  }
}

std::u16string ProfileBatch::Read(const std::filesystem::path& file, std::u16string_view section,
                                  std::u16string_view key) {
  return Read(Load(file), section, key);
}

std::u16string ProfileBatch::Read(Entry& entry, std::u16string_view section,
                                  std::u16string_view key) {
  ReadIn(entry);
  if (!entry.file) return {};
  if (!entry.last_section || entry.last_section_name != section) {
    entry.last_section = entry.file->SectionOf(section);
    entry.last_section_name = section;
  }
  return entry.file->ReadIn(*entry.last_section, key);
}

void ProfileBatch::Write(const std::filesystem::path& file, std::u16string_view section,
                         std::u16string_view key, const std::optional<std::u16string>& value) {
  Write(Load(file), section, key, value);
}

void ProfileBatch::Write(Entry& entry, std::u16string_view section, std::u16string_view key,
                         const std::optional<std::u16string>& value) {
  if (!entry.lock) Lock(entry);
  if (!entry.file) {
    if (!entry.error) entry.error.code = StoreError::Unreadable;
    return;
  }
  Apply(entry, section, key, value);
}

void ProfileBatch::Apply(Entry& entry, std::u16string_view section, std::u16string_view key,
                         const std::optional<std::u16string>& value) {
  entry.last_section.reset();
  const Result<bool> changed = entry.file->Write(section, key, value);
  if (changed.ok() && *changed) entry.changed = true;
  if (!changed.ok() && !entry.error) entry.error = changed.error();
}

Result<WriteStatus> ProfileBatch::Replace(Entry& entry) {
  bool again = false;
  return Retried([&]() -> Result<WriteStatus> {
    if (again) {
      // Another writer created the file first. Everything in the new file is what this
      // batch wrote: its entries are written again, on what that writer left.
      const ProfileFile written = std::move(*entry.file);
      Lock(entry);
      if (!entry.file) return entry.error;
      written.VisitEntries([&](const ProfileEntry& e) { Apply(entry, e.section, e.key, e.value); });
    }
    again = true;
    return profile::Replace(*entry.lock, *entry.file);
  });
}

Result<WriteStatus> ProfileBatch::Commit(const FailureReport& report) {
  // What follows the commit sees the files as they are then, and no lock is held,
  // also when `report` throws.
  auto files = std::move(files_);
  files_.clear();
  bool written = false;
  Error first_error;
  for (auto& [name, entry] : files) {
    if (entry.changed) {
      try {
        const Result<WriteStatus> status = Replace(entry);
        if (status) written = written || *status == WriteStatus::Written;
        if (!status && !entry.error) entry.error = status.error();
      } catch (const std::bad_alloc&) {
        if (!entry.error) entry.error.code = StoreError::OutOfMemory;  // that file keeps its bytes
      }
    }
    if (entry.error && !first_error) first_error = entry.error;
  }
  for (const auto& [name, entry] : files) {
    if (entry.error && report) report(entry.path, entry.error);
  }
  if (first_error) return first_error;
  return written ? WriteStatus::Written : WriteStatus::Unchanged;
}

std::u16string ReadProfileString(const std::filesystem::path& file, std::u16string_view section,
                                 std::u16string_view key) {
  const Result<std::string> bytes = ReadFileBytes(file);
  return bytes ? ProfileFile::ReadOnce(*bytes, section, key) : std::u16string();
}

Result<WriteStatus> WriteProfileString(const std::filesystem::path& file,
                                       std::u16string_view section, std::u16string_view key,
                                       const std::optional<std::u16string>& value) {
  return Retried([&]() -> Result<WriteStatus> {
    const WriteLock lock(file);
    Result<ProfileFile> model = OpenLocked(lock, section);
    if (!model) return model.error();
    const Result<bool> changed = model->Write(section, key, value);
    if (!changed) return changed.error();
    if (!*changed) return WriteStatus::Unchanged;
    return Replace(lock, *model);
  });
}

Result<WriteStatus> UpdateFile(
    const std::filesystem::path& file,
    const std::function<std::optional<std::string>(const std::optional<std::string>& bytes)>&
        change) {
  return Retried([&]() -> Result<WriteStatus> {
    const WriteLock lock(file);
    if (!lock.held()) return lock.error();
    std::optional<std::string> bytes;
    if (lock.status()) {
      Result<std::string> read = lock.Read();
      if (!read) return read.error();
      bytes = std::move(*read);
    }
    const std::optional<std::string> changed = change(bytes);
    if (!changed || changed == bytes) return WriteStatus::Unchanged;
    return ReplaceLockedFile(lock, [&](ByteSink& sink) { return sink.Append(*changed); });
  });
}

}  // namespace runtimelang::profile
