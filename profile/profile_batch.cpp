#include "profile/profile_batch.h"

#include <system_error>

namespace runtimelang::profile {
namespace {

// The model of `file`, or nullopt when it exists but cannot be read: writing it then
// would replace contents that were never seen.
std::optional<ProfileFile> Open(const std::filesystem::path& file) {
  if (std::optional<std::string> bytes = ReadWholeFile(file)) {
    return ProfileFile::Parse(std::move(*bytes));
  }
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  if (exists || error) return std::nullopt;
  return ProfileFile();
}

}  // namespace

ProfileBatch::~ProfileBatch() { Commit(); }

ProfileBatch::Entry& ProfileBatch::Load(const std::filesystem::path& file) {
  if (last_ != nullptr && last_->path.native() == file.native()) return *last_;
  auto found = files_.find(file.native());
  if (found == files_.end()) found = files_.emplace(file.native(), Entry{file, Open(file)}).first;
  last_ = &found->second;  // nodes of the map stay where they are
  return *last_;
}

std::u16string ProfileBatch::Read(const std::filesystem::path& file, std::u16string_view section,
                                  std::u16string_view key) {
  const Entry& entry = Load(file);
  return entry.file ? entry.file->Read(section, key) : std::u16string();
}

void ProfileBatch::Write(const std::filesystem::path& file, std::u16string_view section,
                         std::u16string_view key, const std::optional<std::u16string>& value) {
  Entry& entry = Load(file);
  if (!entry.file) {
    entry.failed = true;
  } else if (entry.file->Write(section, key, value)) {
    entry.changed = true;
  }
}

WriteStatus ProfileBatch::Commit() noexcept {
  bool written = false;
  bool failed = false;
  try {
    for (auto& [name, entry] : files_) {
      failed = failed || entry.failed;
      if (!entry.changed) continue;
      const WriteStatus status = ReplaceFile(entry.path, entry.file->Bytes());
      written = written || status == WriteStatus::Written;
      failed = failed || status == WriteStatus::Failed;
    }
  } catch (...) {
    failed = true;  // out of memory building the bytes: that file keeps its old ones
  }
  // What follows the commit sees the files as they are then.
  last_ = nullptr;
  files_.clear();
  if (failed) return WriteStatus::Failed;
  return written ? WriteStatus::Written : WriteStatus::Unchanged;
}

std::u16string ReadProfileString(const std::filesystem::path& file, std::u16string_view section,
                                 std::u16string_view key) {
  std::optional<std::string> bytes = ReadWholeFile(file);
  return bytes ? ProfileFile::Parse(std::move(*bytes)).Read(section, key) : std::u16string();
}

WriteStatus WriteProfileString(const std::filesystem::path& file, std::u16string_view section,
                               std::u16string_view key,
                               const std::optional<std::u16string>& value) {
  std::optional<ProfileFile> model = Open(file);
  if (!model) return WriteStatus::Failed;
  if (!model->Write(section, key, value)) return WriteStatus::Unchanged;
  return ReplaceFile(file, model->Bytes());
}

}  // namespace runtimelang::profile
