#pragma once
// The store's calls of the file system, each returning its outcome as a Result so that
// no errno travels between functions: opening a file that must be regular, reading it
// whole within the store's size bound, locks, writing, flushing, renaming, ownership and
// extended attributes.

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "profile/result.h"
#include <runtimelang/export.h>

namespace runtimelang::profile {

/// The largest language file the store reads: 1 GiB. A larger one, a sparse file of
/// that size or a link to an endless device is refused at once with "File too large"
/// (or "not a regular file") rather than read into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

/// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release();
  /// Closes the descriptor; a failed close (a delayed write error) is reported.
  Result<void> Close();
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

/// Whether two statuses are of the same file.
bool SameFile(const struct stat& a, const struct stat& b);

/// openat(2) of `name` in the directory open on `directory` (AT_FDCWD: the working
/// directory) with close-on-exec added; `mode` for a file it creates.
Result<Descriptor> OpenAt(int directory, const std::string& name, int flags, mode_t mode = 0);

/// Opens `name` in `directory` with `flags` and checks that it is a regular file: EISDIR
/// for a directory, StoreError::NotRegularFile for a FIFO, device or socket. O_NONBLOCK
/// is added, so that a FIFO in the file's place cannot hang the caller.
Result<Descriptor> OpenRegularAt(int directory, const std::string& name, int flags);
Result<Descriptor> OpenRegular(const std::filesystem::path& path, int flags);

/// fstat(2), and fstatat(2) of `name` in `directory` without following a link.
Result<struct stat> StatusOf(int fd);
Result<struct stat> LinkStatusAt(int directory, const std::string& name);

/// What the symbolic link open on `fd` (O_PATH | O_NOFOLLOW) points at.
Result<std::string> ReadLink(int fd);

/// Every byte of the regular file open on `fd`, read from its start; EFBIG beyond
/// kMaxFileBytes. `expected_size` sizes the first read.
Result<std::string> ReadAll(int fd, std::size_t expected_size);

/// The bytes of the regular file at `path` (links followed): OpenRegular and ReadAll.
/// Exported for the Qt layer's watcher, which reads a language file as the store does.
RUNTIMELANG_EXPORT Result<std::string> ReadFileBytes(const std::filesystem::path& path);

/// Writes every byte to `fd`, going on after interruptions and short writes.
Result<void> WriteAll(int fd, std::string_view bytes);

/// Flushes the file, or the entries of the directory open on `directory`, to the disk.
Result<void> Sync(int fd);
void SyncDirectory(int directory);

/// Takes the exclusive flock of `fd` without waiting: true when taken, false when
/// another descriptor holds it.
Result<bool> TryFlock(int fd);

/// Takes an open-file-description write lock of the whole file on `fd` (open for
/// writing) without waiting: true when taken, false when another holds a lock on it.
Result<bool> TryWriteLock(int fd);

/// Removes `name` from `directory`.
Result<void> RemoveAt(int directory, const std::string& name);

/// A second descriptor of the same open file, for a lock of its own; close-on-exec, so
/// that a program another thread starts meanwhile does not hold that lock.
Result<Descriptor> Duplicate(int fd);

/// renameat(2) of `from` to `to`, both in `directory`; RenameNoReplace fails with EEXIST
/// when something stands at `to`.
Result<void> Rename(int directory, const std::string& from, const std::string& to);
Result<void> RenameNoReplace(int directory, const std::string& from, const std::string& to);

/// fchmod(2), and faccessat(2) of `name` in `directory` for writing.
Result<void> ChangeMode(int fd, mode_t mode);
Result<void> MayWrite(int directory, const std::string& name);

/// Gives the file on `fd` the group and then the owner of `target`, each only where it
/// differs; StoreError::OwnerNotKept when the process may not set one of them.
Result<void> CopyOwner(int fd, const struct stat& target);

/// Makes the extended attributes of the file on `to` those of the file on `from`, among
/// them its access control list (system.posix_acl_access); StoreError::AttributesNotKept
/// when one cannot be copied.
Result<void> CopyExtendedAttributes(int from, int to);

}  // namespace runtimelang::profile
