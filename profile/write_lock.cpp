#include "profile/write_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <random>
#include <thread>

#include "profile/file_system.h"
#include "profile/write_error.h"

namespace runtimelang::profile {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kMaxLinkHops = 40;  // as the kernel allows before ELOOP
constexpr std::chrono::milliseconds kDefaultWait{5000};

std::atomic<std::chrono::milliseconds::rep> lock_wait{kDefaultWait.count()};

// The rule the kernel's protected-symlinks setting enforces: in a sticky directory that
// anyone may write, only links of the caller or of the directory's owner are followed.
bool MayFollow(const fs::path& directory, const struct stat& link_status) {
  if (link_status.st_uid == ::geteuid()) return true;
  const Result<struct stat> dir_status =
      LinkStatusOf(directory.empty() ? fs::path(".") : directory);
  if (!dir_status) return false;
  const bool shared = (dir_status->st_mode & S_ISVTX) != 0 && (dir_status->st_mode & S_IWOTH) != 0;
  return !shared || link_status.st_uid == dir_status->st_uid;
}

// `resolved` and then `part`, where ".." takes the last directory off: `resolved` holds
// no link, so its parent is the directory that ".." names.
fs::path Join(const fs::path& resolved, const fs::path& part) {
  if (part == "..") {
    if (resolved.empty() || resolved.filename() == "..") return resolved / part;
    return resolved.has_relative_path() ? resolved.parent_path() : resolved;
  }
  return resolved.empty() ? part : resolved / part;
}

// A pause between two tries of a held lock: short, growing, and spread at random so
// that waiting writers do not try in step.
void Pause(int attempt) {
  thread_local std::minstd_rand random{std::random_device{}()};
  const int longest_us = 250 << std::min(attempt, 5);  // up to 8 ms
  std::this_thread::sleep_for(std::chrono::microseconds(
      longest_us / 2 + static_cast<int>(random() % static_cast<unsigned>(longest_us / 2))));
}

}  // namespace

std::chrono::milliseconds WriteLockWait() { return std::chrono::milliseconds(lock_wait.load()); }

void SetWriteLockWait(std::chrono::milliseconds wait) { lock_wait.store(wait.count()); }

Result<fs::path> FollowLinks(const fs::path& path) {
  // Component by component, so that the rule holds for a link to a directory anywhere
  // on the way, not only for the last name.
  const fs::path relative = path.relative_path();
  std::deque<fs::path> pending(relative.begin(), relative.end());
  fs::path resolved = path.root_path();
  int hops = 0;
  while (!pending.empty()) {
    const fs::path part = std::move(pending.front());
    pending.pop_front();
    if (part.empty() || part == ".") continue;
    const fs::path next = Join(resolved, part);
    const Result<struct stat> status =
        part == ".." ? Result<struct stat>(std::make_error_code(std::errc::invalid_argument))
                     : LinkStatusOf(next);
    if (!status || !S_ISLNK(status->st_mode)) {  // a directory, the file, or nothing yet
      resolved = next;
      continue;
    }
    if (++hops > kMaxLinkHops)
      return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    if (!MayFollow(resolved, *status)) return StoreError::UnsafeLink;
    std::error_code error;
    const fs::path target = fs::read_symlink(next, error);
    if (error) return error;
    const fs::path target_parts = target.relative_path();
    pending.insert(pending.begin(), target_parts.begin(), target_parts.end());
    if (target.is_absolute()) resolved = target.root_path();
  }
  // A name that ends in "/" names a directory, whatever stands there.
  if (!path.empty() && path.filename().empty()) resolved /= "";
  return resolved;
}

WriteLock::WriteLock(const fs::path& path) { Acquire(path); }

WriteLock::~WriteLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

template <class Deadline>
bool WriteLock::Lock(int fd, Deadline deadline) {
  for (int attempt = 0;; ++attempt) {
    const Result<bool> taken = TryWriteLock(fd);
    // A file system without locks: the write goes ahead unlocked, as it would have.
    if (!taken || *taken) return true;
    if (Clock::now() >= deadline) {
      error_ = StoreError::LockTimeout;
      return false;
    }
    Pause(attempt);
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
    Result<fs::path> target = FollowLinks(path);
    if (!target) {
      error_ = target.error().code;
      return;
    }
    target_ = std::move(*target);
    if (target_.filename().empty()) {
      error_ = std::make_error_code(std::errc::is_a_directory);
      return;
    }
    // The lock needs the file open for writing, so that a process that may only read
    // it cannot make writers wait. A file this one may not write is opened to be read:
    // unlocked, as its replacement is refused anyway.
    Result<Descriptor> fd = OpenRegular(target_, O_RDWR | O_NOFOLLOW);
    if (!fd && fd.error().code == std::errc::permission_denied) {
      fd = OpenRegular(target_, O_WRONLY | O_NOFOLLOW);
    }
    bool lockable = true;
    if (!fd && (fd.error().code == std::errc::permission_denied ||
                fd.error().code == std::errc::read_only_file_system)) {
      fd = OpenRegular(target_, O_RDONLY | O_NOFOLLOW);
      lockable = false;
    }
    if (fd) {
      if (lockable && !Lock(fd->get(), deadline)) return;
      const Result<struct stat> held = StatusOf(fd->get());
      const Result<struct stat> named = LinkStatusOf(target_);
      if (held && named && SameFile(*held, *named)) {
        fd_ = fd->Release();
        status_ = *held;
        return;
      }
      continue;  // replaced while this writer waited: lock the new file
    }
    if (fd.error().code == std::errc::too_many_symbolic_link_levels) {
      continue;  // a link came to stand at the name meanwhile
    }
    // A file not there yet is created without a lock: its creation fails when another
    // writer created it first (ReplaceLockedFile), so that nothing that one wrote is lost.
    if (fd.error().code != std::errc::no_such_file_or_directory) error_ = fd.error().code;
    return;
  }
}

Result<std::string> WriteLock::Read() const {
  if (!status_) return std::string();
  Result<std::string> bytes = ReadAll(fd_, static_cast<std::size_t>(status_->st_size));
  if (!bytes && bytes.error().code == std::errc::bad_file_descriptor) {
    return StoreError::Unreadable;
  }
  return bytes;
}

}  // namespace runtimelang::profile
