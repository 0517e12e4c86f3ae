#pragma once
// A scope in which profile reads and writes of any number of keys cost one read of
// each file and at most one atomic replacement of it: the engine opens one for a whole
// LoadLang or SaveLang. The bytes it leaves are those that the same writes made one by
// one would leave. Outside a batch, ReadProfileString and WriteProfileString see and
// change the file as it is at that moment.
//
// A file's first write takes its write lock (profile/write_lock.h), which the batch
// holds until its commit has replaced the file: no other writer's change falls between
// the bytes the batch read and those it leaves. Reads take no lock.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "profile/atomic_file.h"
#include "profile/error.h"
#include "profile/profile_file.h"
#include "profile/result.h"
#include "profile/write_lock.h"

namespace runtimelang::profile {

class ProfileBatch {
 public:
  ProfileBatch() = default;
  ProfileBatch(const ProfileBatch&) = delete;
  ProfileBatch& operator=(const ProfileBatch&) = delete;
  /// Commits what is still pending; never throws.
  ~ProfileBatch();

  /// What Commit calls for each file it could not write, with the first reason it met.
  using FailureReport = std::function<void(const std::filesystem::path& file, const Error& why)>;

  /// A profile read of `file` as it is within the batch.
  std::u16string Read(const std::filesystem::path& file, std::u16string_view section,
                      std::u16string_view key);
  /// Reads `file` into the batch where it was not yet, and returns whether there was a
  /// file to read: the reason when it is missing or cannot be read (reads of it then
  /// return "").
  Result<void> Open(const std::filesystem::path& file);
  /// The form under which `file` looks `name` up (ProfileFile::LookupForm): two keys
  /// are one entry of it exactly when their forms are equal.
  std::u16string LookupForm(const std::filesystem::path& file, std::u16string_view name);

  /// A profile write into `file`, carried out at Commit. A refused write changes
  /// nothing; the commit then fails for that file, the other writes still done.
  void Write(const std::filesystem::path& file, std::u16string_view section,
             std::u16string_view key, const std::optional<std::u16string>& value);

  class File;
  /// One file of the batch, for a caller that reads and writes it many times in a row.
  File FileOf(const std::filesystem::path& file);

  /// Replaces each file that the writes changed, once: Written when one of them now
  /// holds new bytes. When a file could not be written (memory running out included),
  /// the others still are, `report` (when given) is called for each such file, and the
  /// result is the reason of the first. No lock is held afterwards.
  Result<WriteStatus> Commit(const FailureReport& report = nullptr);

 private:
  struct Entry {
    std::filesystem::path path;
    bool loaded = false;              // by the first read or write
    std::optional<ProfileFile> file;  // nullopt: it cannot be read, so writes fail
    std::error_code read_error;       // why the first read found no file to read
    std::unique_ptr<WriteLock> lock;  // taken by the first write
    bool changed = false;
    Error error;  // the first reason a write failed
    // The section the last read found (ProfileFile::SectionOf), by its name as asked:
    // the engine reads a form's keys in a row. Forgotten by every write.
    std::optional<std::uint32_t> last_section;
    std::u16string last_section_name;
  };
  Entry& Load(const std::filesystem::path& file);
  void ReadIn(Entry& entry);
  void Lock(Entry& entry);
  std::u16string Read(Entry& entry, std::u16string_view section, std::u16string_view key);
  void Write(Entry& entry, std::u16string_view section, std::u16string_view key,
             const std::optional<std::u16string>& value);
  void Apply(Entry& entry, std::u16string_view section, std::u16string_view key,
             const std::optional<std::u16string>& value);
  Result<WriteStatus> Replace(Entry& entry);
  // By the path as spelled: the engine names a file the same way throughout a batch.
  std::unordered_map<std::filesystem::path::string_type, Entry> files_;
};

/// Reads and writes of one file of a batch, as ProfileBatch::Read and Write of its path.
/// Valid until the batch commits.
class ProfileBatch::File {
 public:
  std::u16string Read(std::u16string_view section, std::u16string_view key) {
    return batch_->Read(*entry_, section, key);
  }
  void Write(std::u16string_view section, std::u16string_view key,
             const std::optional<std::u16string>& value) {
    batch_->Write(*entry_, section, key, value);
  }

 private:
  friend class ProfileBatch;
  File(ProfileBatch& batch, Entry& entry) : batch_(&batch), entry_(&entry) {}
  ProfileBatch* batch_;
  Entry* entry_;
};

/// One profile read of `file` as it is now; "" when the file, section or key is missing.
std::u16string ReadProfileString(const std::filesystem::path& file, std::u16string_view section,
                                 std::u16string_view key);

/// One profile write into `file` under its write lock: creates the file (its directory
/// must exist), the section or the key where missing; the null value removes the key.
/// On failure nothing changed, and the result holds the reason.
Result<WriteStatus> WriteProfileString(const std::filesystem::path& file,
                                       std::u16string_view section, std::u16string_view key,
                                       const std::optional<std::u16string>& value);

/// Replaces `file` under its write lock with what `change` makes of its bytes as they
/// are then (nullopt for a file not there yet); nullopt from `change` leaves it as it
/// is. For tools that change a whole file: no other writer's change falls between their
/// read and their replacement.
Result<WriteStatus> UpdateFile(
    const std::filesystem::path& file,
    const std::function<std::optional<std::string>(const std::optional<std::string>& bytes)>&
        change);

}  // namespace runtimelang::profile
