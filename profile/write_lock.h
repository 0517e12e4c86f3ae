#pragma once
// Excludes every other writer of one file, in this process and in others, from the read
// that a change begins with to the rename that ends it, so that no writer replaces the
// file with bytes it read before another writer's change. Readers take no lock: every
// replacement is whole.
//
// The lock is the kernel's advisory open-file-description write lock on the file itself,
// taken on a descriptor of its own that is open for writing (so that threads exclude each
// other too, and a process that may only read the file cannot hold it with a flock) and
// released by the kernel when the holder ends, killed or not. Once granted, the file is checked to
// be still the one at its name: a writer that held it may have renamed a new file over it
// meanwhile. A file that does not exist yet has nothing to lock: it is created only if it still
// does not exist, and the creation fails otherwise. Nothing is ever created beside the file for the
// lock's sake.

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "profile/result.h"

namespace runtimelang::profile {

/// How long a writer waits for another writer's lock before it fails; a few seconds
/// unless set otherwise for the whole process.
std::chrono::milliseconds WriteLockWait();
void SetWriteLockWait(std::chrono::milliseconds wait);

class WriteLock {
 public:
  /// Locks the file that a write through `path` lands on (symbolic links followed).
  explicit WriteLock(const std::filesystem::path& path);
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock();

  bool held() const { return !error_; }
  /// Why the lock is not held.
  const std::error_code& error() const { return error_; }

  /// The file the write lands on: the path with its links followed.
  const std::filesystem::path& target() const { return target_; }
  /// The target's status when the lock was granted; nullopt when it did not exist.
  const std::optional<struct stat>& status() const { return status_; }

  /// The descriptor of the target; -1 when it did not exist.
  int descriptor() const { return fd_; }

  /// The target's bytes as they are under the lock; "" for a file not there yet.
  Result<std::string> Read() const;

 private:
  void Acquire(const std::filesystem::path& path);
  // Locks `fd`, waiting until `deadline`; false with error_ set when it cannot.
  template <class Deadline>
  bool Lock(int fd, Deadline deadline);

  std::filesystem::path target_;
  std::optional<struct stat> status_;
  int fd_ = -1;  // the locked file; none while the file does not exist
  std::error_code error_;
};

/// The path that a write through `path` lands on: symbolic links followed to the file
/// they name, which need not exist yet, and in every directory on the way. Refuses to
/// follow a link, at any point of the path, in a sticky, world-writable directory that
/// belongs neither to the caller nor to the directory's owner, since another user could
/// point it anywhere.
Result<std::filesystem::path> FollowLinks(const std::filesystem::path& path);

}  // namespace runtimelang::profile
