#include "profile/write_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <random>
#include <thread>

#include "profile/write_error.h"

namespace runtimelang::profile {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kMaxLinkHops = 40;  // as the kernel allows before ELOOP
constexpr std::chrono::milliseconds kDefaultWait{5000};

std::atomic<std::chrono::milliseconds::rep> lock_wait{kDefaultWait.count()};

std::error_code LastError() { return {errno, std::generic_category()}; }

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The rule the kernel's protected-symlinks setting enforces: in a sticky directory that
// anyone may write, only links of the caller or of the directory's owner are followed.
bool MayFollow(const fs::path& link, const struct stat& link_status) {
  if (link_status.st_uid == ::geteuid()) return true;
  const fs::path directory = link.has_parent_path() ? link.parent_path() : fs::path(".");
  struct stat dir_status;
  if (::stat(directory.c_str(), &dir_status) != 0) return false;
  const bool shared = (dir_status.st_mode & S_ISVTX) != 0 && (dir_status.st_mode & S_IWOTH) != 0;
  return !shared || link_status.st_uid == dir_status.st_uid;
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

std::optional<fs::path> FollowLinks(fs::path path, std::error_code& error) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    if (!MayFollow(path, status)) {
      error = StoreError::UnsafeLink;
      return std::nullopt;
    }
    const fs::path target = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

WriteLock::WriteLock(const fs::path& path) { Acquire(path); }

WriteLock::~WriteLock() {
  if (fd_ >= 0) ::close(fd_);  // lets go of the lock
}

template <class Deadline>
bool WriteLock::Lock(int fd, Deadline deadline) {
  for (int attempt = 0;; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    // A file system without locks: the write goes ahead unlocked, as it would have.
    if (errno != EWOULDBLOCK) return true;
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
    std::optional<fs::path> target = FollowLinks(path, error_);
    if (!target) return;
    target_ = std::move(*target);
    if (target_.filename().empty()) {
      error_ = std::make_error_code(std::errc::is_a_directory);
      return;
    }
    // O_NONBLOCK: a FIFO at the name must not hang the writer; it is refused below.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(target_.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == EACCES) fd = ::open(target_.c_str(), O_WRONLY | kFlags);
    if (fd >= 0) {
      struct stat held;
      if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        error_ = S_ISDIR(held.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                       : make_error_code(StoreError::NotRegularFile);
        ::close(fd);
        return;
      }
      if (!Lock(fd, deadline)) {
        ::close(fd);
        return;
      }
      struct stat named;
      if (::lstat(target_.c_str(), &named) == 0 && SameFile(held, named) &&
          ::fstat(fd, &held) == 0) {
        fd_ = fd;
        status_ = held;
        return;
      }
      ::close(fd);  // replaced while this writer waited: lock the new file
      continue;
    }
    if (errno == ELOOP) continue;  // a link came to stand at the name meanwhile
    // A file not there yet is created without a lock: its creation fails when another
    // writer created it first (ReplaceLockedFile), so that nothing that one wrote is lost.
    if (errno != ENOENT) error_ = LastError();
    return;
  }
}

std::optional<std::string> WriteLock::Read(std::error_code& error) const {
  if (!status_) return std::string();
  std::string bytes(static_cast<std::size_t>(status_->st_size) + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got =
        ::pread(fd_, bytes.data() + size, bytes.size() - size, static_cast<off_t>(size));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno == EBADF ? make_error_code(StoreError::Unreadable) : LastError();
      return std::nullopt;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace runtimelang::profile
