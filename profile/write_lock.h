#pragma once
// Excludes every other writer of one file, in this process and in others, from the read
// that a change begins with to the rename that ends it, so that no writer replaces the
// file with bytes it read before another writer's change. Readers take no lock: every
// replacement is whole.
//
// The lock is the kernel's advisory open-file-description write lock on a lock file
// beside the file, ".<name>.lock", which only writers of the file can open: it has the
// file's owner and group and only its write permission bits, so a process that may
// merely read the file cannot open it, let alone hold it, and a lock it takes on the file
// itself keeps no writer waiting. A writer that finds no lock file makes one; each holder
// removes it before it releases the lock, so a waiter that gets the lock afterwards sees that the
// name no longer holds that file and starts over, and nothing stays beside the file. The
// kernel releases a killed holder's lock; the lock file it leaves is taken and removed
// by the next writer. A file that does not exist yet has nothing to lock: it is created
// only if it still does not exist, and the creation fails otherwise.

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "profile/result.h"
#include "profile/write_target.h"

namespace runtimelang::profile {

/// How long a writer waits for another writer's lock before it fails; a few seconds
/// unless set otherwise for the whole process.
std::chrono::milliseconds WriteLockWait();
void SetWriteLockWait(std::chrono::milliseconds wait);

/// The name of the lock file of the file called `name`, in the same directory.
std::string LockFileName(const std::string& name);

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

  /// The directory that holds the file the write lands on (an O_PATH descriptor), and
  /// the file's name in it: the path walked and its links followed.
  int directory() const { return target_.directory.get(); }
  const std::string& name() const { return target_.name; }
  /// The file's status when the lock was granted; nullopt when it did not exist.
  const std::optional<struct stat>& status() const { return status_; }

  /// The descriptor of the file; -1 when it did not exist.
  int descriptor() const { return file_.get(); }

  /// The file's bytes as they are under the lock; "" for a file not there yet.
  Result<std::string> Read() const;

 private:
  void Acquire(const std::filesystem::path& path);
  // Takes the lock file of a file with status `file`, waiting until `deadline`; false
  // with error_ set when it cannot. True without a lock where none can be had and the
  // write is refused anyway, or the file system has no locks.
  template <class Deadline>
  bool LockFile(const struct stat& file, Deadline deadline);
  // Removes the lock file and releases its lock.
  void Release();

  WriteTarget target_;
  std::optional<struct stat> status_;
  Descriptor file_;  // none while the file does not exist
  Descriptor lock_;  // the lock file, locked; none where no lock is held
  std::error_code error_;
};

}  // namespace runtimelang::profile
