#pragma once
// A scope in which profile reads and writes of any number of keys cost one read of
// each file and at most one atomic replacement of it: the engine opens one for a whole
// LoadLang or SaveLang. The bytes it leaves are those that the same writes made one by
// one would leave. Outside a batch, ReadProfileString and WriteProfileString see and
// change the file as it is at that moment.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "profile/atomic_file.h"
#include "profile/profile_file.h"

namespace runtimelang::profile {

class ProfileBatch {
 public:
  ProfileBatch() = default;
  ProfileBatch(const ProfileBatch&) = delete;
  ProfileBatch& operator=(const ProfileBatch&) = delete;
  /// Commits what is still pending; never throws.
  ~ProfileBatch();

  /// A profile read of `file` as it is within the batch.
  std::u16string Read(const std::filesystem::path& file, std::u16string_view section,
                      std::u16string_view key);
  /// A profile write into `file`, carried out at Commit.
  void Write(const std::filesystem::path& file, std::u16string_view section,
             std::u16string_view key, const std::optional<std::u16string>& value);

  /// Replaces each file that the writes changed, once. Failed when any file failed.
  WriteStatus Commit() noexcept;

 private:
  struct Entry {
    std::filesystem::path path;
    std::optional<ProfileFile> file;  // nullopt: it exists but cannot be read, so writes fail
    bool changed = false;
    bool failed = false;
  };
  Entry& Load(const std::filesystem::path& file);
  // By the path as spelled: the engine names a file the same way throughout a batch.
  std::unordered_map<std::filesystem::path::string_type, Entry> files_;
  // The file asked for last: a LoadLang or SaveLang names one file for every entry.
  Entry* last_ = nullptr;
};

/// One profile read of `file` as it is now; "" when the file, section or key is missing.
std::u16string ReadProfileString(const std::filesystem::path& file, std::u16string_view section,
                                 std::u16string_view key);

/// One profile write into `file`: creates the file (its directory must exist), the
/// section or the key where missing; the null value removes the key.
WriteStatus WriteProfileString(const std::filesystem::path& file, std::u16string_view section,
                               std::u16string_view key, const std::optional<std::u16string>& value);

}  // namespace runtimelang::profile
