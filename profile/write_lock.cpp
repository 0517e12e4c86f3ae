#include "profile/write_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include "profile/error.h"
#include "profile/file_system.h"

namespace runtimelang::profile {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kDefaultWait{5000};
constexpr std::size_t kMaxLockStem = 200;  // leaves room in a 255-byte file name

std::atomic<std::chrono::milliseconds::rep> lock_wait{kDefaultWait.count()};

// A pause between two tries of a held lock: short, growing, and spread at random so
// that waiting writers do not try in step.
void Pause(int attempt) {
  thread_local std::minstd_rand random{std::random_device{}()};
  const int longest_us = 250 << std::min(attempt, 5);  // up to 8 ms
  std::this_thread::sleep_for(std::chrono::microseconds(
      longest_us / 2 + static_cast<int>(random() % static_cast<unsigned>(longest_us / 2))));
}

// Whether this process may replace the file: the same test as the replacement's. A file
// it may not replace is not locked, as its replacement is refused anyway.
bool Writable(int directory, const std::string& name, const struct stat& file) {
  return (file.st_mode & 0222) != 0 && MayWrite(directory, name).ok();
}

// Whether `lock` is a finished lock file of `file`: its owner, group and write bits.
bool IsLockOf(const struct stat& lock, const struct stat& file) {
  return S_ISREG(lock.st_mode) && lock.st_uid == file.st_uid && lock.st_gid == file.st_gid &&
         (lock.st_mode & 07777) == (file.st_mode & 0222);
}

bool Is(const Error& error, std::errc code) { return error.code == code; }

}  // namespace

std::chrono::milliseconds WriteLockWait() { return std::chrono::milliseconds(lock_wait.load()); }

void SetWriteLockWait(std::chrono::milliseconds wait) { lock_wait.store(wait.count()); }

std::string LockFileName(const std::string& name) {
  return "." + name.substr(0, kMaxLockStem) + ".lock";
}

WriteLock::WriteLock(const fs::path& path) { Acquire(path); }

WriteLock::~WriteLock() { Release(); }

void WriteLock::Release() {
  if (!lock_.valid()) return;
  // Removed before the lock is released: a waiter that gets it then finds the name gone.
  (void)RemoveAt(directory(), LockFileName(name()));
  lock_.Reset();
}

template <class Deadline>
bool WriteLock::LockFile(const struct stat& file, Deadline deadline) {
  const std::string lock_name = LockFileName(name());
  const mode_t bits = file.st_mode & 0222;
  constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  for (int attempt = 0;; ++attempt) {
    if (attempt > 0 && Clock::now() >= deadline) {
      error_ = StoreError::LockTimeout;
      return false;
    }
    bool created = false;
    Result<Descriptor> fd = OpenAt(directory(), lock_name, kFlags);
    if (!fd && Is(fd.error(), std::errc::no_such_file_or_directory)) {
      fd = OpenAt(directory(), lock_name, kFlags | O_CREAT | O_EXCL, bits);
      if (!fd && Is(fd.error(), std::errc::file_exists)) continue;  // another writer made it
      // A directory this process may not write: neither may it put the replacement there,
      // which is refused for that reason.
      if (!fd && (Is(fd.error(), std::errc::permission_denied) ||
                  Is(fd.error(), std::errc::operation_not_permitted) ||
                  Is(fd.error(), std::errc::read_only_file_system))) {
        return true;
      }
      created = fd.ok();
    } else if (!fd && Is(fd.error(), std::errc::permission_denied)) {
      // A finished lock file that this writer may not open: it may write the file only
      // through an access control list, so not as its owner, which the replacement
      // must keep. Any other is being made or removed by another writer.
      const Result<struct stat> found = LinkStatusAt(directory(), lock_name);
      if (found && IsLockOf(*found, file)) {
        error_ = StoreError::OwnerNotKept;
        return false;
      }
      Pause(attempt);
      continue;
    }
    if (!fd) {
      error_ = fd.error().code;
      return false;
    }
    const Result<struct stat> held = StatusOf(fd->get());
    if (!held) {
      error_ = held.error().code;
      return false;
    }
    if (!S_ISREG(held->st_mode)) {
      error_ = StoreError::NotRegularFile;
      return false;
    }
    for (int wait = 0;; ++wait) {
      const Result<bool> taken = TryWriteLock(fd->get());
      if (!taken) {  // a file system without locks: the write goes ahead unlocked
        if (created) (void)RemoveAt(directory(), lock_name);
        return true;
      }
      if (*taken) break;
      if (Clock::now() >= deadline) {
        error_ = StoreError::LockTimeout;
        return false;
      }
      Pause(wait);
    }
    // Its holder removes the lock file before it releases it.
    const Result<struct stat> named = LinkStatusAt(directory(), lock_name);
    if (!named || !SameFile(*held, *named)) continue;
    if (created) {
      // Only writers may open it; where the owner cannot be given, as for a writer of the
      // file's group, the replacement is refused later for the same reason.
      (void)CopyOwner(fd->get(), file);
      (void)ChangeMode(fd->get(), bits);
    } else if (!IsLockOf(*held, file) && RemoveAt(directory(), lock_name).ok()) {
      continue;  // left by a writer killed as it made it, or the file's access changed since
    }
    lock_ = std::move(*fd);
    return true;
  }
}

void WriteLock::Acquire(const fs::path& path) {
  const auto deadline = Clock::now() + WriteLockWait();
  // Each round either holds the lock or finds that the file changed under it.
  for (int round = 0;; ++round) {
    if (round > 0 && Clock::now() >= deadline) {
      error_ = StoreError::LockTimeout;
      return;
    }
    Result<WriteTarget> target = OpenWriteTarget(path);
    if (!target) {
      error_ = target.error().code;
      return;
    }
    target_ = std::move(*target);
    const Result<struct stat> named = LinkStatusAt(directory(), name());
    // A file not there yet is created without a lock: its creation fails when another
    // writer created it first (ReplaceLockedFile), so that nothing that one wrote is lost.
    if (!named && Is(named.error(), std::errc::no_such_file_or_directory)) return;
    if (!named) {
      error_ = named.error().code;
      return;
    }
    if (S_ISLNK(named->st_mode)) continue;  // a link came to stand at the name meanwhile
    if (S_ISDIR(named->st_mode)) {
      error_ = std::make_error_code(std::errc::is_a_directory);
      return;
    }
    if (!S_ISREG(named->st_mode)) {
      error_ = StoreError::NotRegularFile;
      return;
    }
    if (Writable(directory(), name(), *named) && !LockFile(*named, deadline)) return;
    // The file as it is under the lock; one that may be written but not read is opened
    // for writing, to be replaced whole.
    Result<Descriptor> fd = OpenRegularAt(directory(), name(), O_RDONLY | O_NOFOLLOW);
    if (!fd && Is(fd.error(), std::errc::permission_denied)) {
      fd = OpenRegularAt(directory(), name(), O_WRONLY | O_NOFOLLOW);
    }
    if (!fd && (Is(fd.error(), std::errc::no_such_file_or_directory) ||
                Is(fd.error(), std::errc::too_many_symbolic_link_levels))) {
      Release();
      continue;  // removed, or a link put in its place, while this writer waited
    }
    if (!fd) {
      error_ = fd.error().code;
      return;
    }
    const Result<struct stat> status = StatusOf(fd->get());
    if (!status) {
      error_ = status.error().code;
      return;
    }
    file_ = std::move(*fd);
    status_ = *status;
    return;
  }
}

Result<std::string> WriteLock::Read() const {
  if (!status_) return std::string();
  Result<std::string> bytes = ReadAll(file_.get(), static_cast<std::size_t>(status_->st_size));
  if (!bytes && bytes.error().code == std::errc::bad_file_descriptor) {
    return StoreError::Unreadable;
  }
  return bytes;
}

}  // namespace runtimelang::profile
