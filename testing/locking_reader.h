#pragma once
// Another user who may read a language file but not write it, and holds every lock a
// reader can take on it, to show that no such lock keeps a writer waiting.

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "testing/fault_child_process.h"

namespace runtimelang::testing {

class LockingReader {
 public:
  static constexpr uid_t kUser = 65534;  // nobody; no account is needed

  /// Forks a child that becomes kUser, tries to open `lock_file` (which the caller holds,
  /// so that it exists), then opens `file` for reading and takes a shared open-file-
  /// description lock, a process read lock and an exclusive flock on it, and keeps them
  /// until it is killed. Returns once the child holds them, or has failed.
  LockingReader(const std::filesystem::path& file, const std::filesystem::path& lock_file)
      : child_([&] { return Hold(file, lock_file); }) {
    ::close(ready_[1]);
    char byte = 0;
    holding_ = opened_ && ::read(ready_[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready_[0]);
  }

  /// Whether the child holds its locks; else why not, as its exit code.
  bool holding() const { return holding_; }
  int failure() { return holding_ ? 0 : child_.exit_code(); }

 private:
  enum Failure { kNoUser = 10, kOpenedLockFile, kCannotRead, kNotLocked };

  int Hold(const std::filesystem::path& file, const std::filesystem::path& lock_file) {
    ::close(ready_[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0) {
      return kNoUser;
    }
    for (const int mode : {O_RDONLY, O_WRONLY, O_RDWR}) {
      if (::open(lock_file.c_str(), mode | O_NONBLOCK) >= 0) return kOpenedLockFile;
    }
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return kCannotRead;
    struct flock shared {};
    shared.l_type = F_RDLCK;
    shared.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &shared) != 0) return kNotLocked;
    const int second = ::open(file.c_str(), O_RDONLY);
    if (second < 0 || ::fcntl(second, F_SETLK, &shared) != 0) return kNotLocked;
    if (::flock(second, LOCK_EX | LOCK_NB) != 0) return kNotLocked;
    if (::write(ready_[1], "y", 1) != 1) return kNotLocked;
    ::pause();
    return 0;
  }

  int ready_[2] = {-1, -1};
  bool opened_ = ::pipe(ready_) == 0;  // before the child: members start in this order
  ChildProcess child_;
  bool holding_ = false;
};

}  // namespace runtimelang::testing
