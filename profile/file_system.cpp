/*
 * Wraps Linux file calls so that failures come back as a Result with an error code, and open files
 * are held by a Descriptor that closes them. ReadFileBytes shows the path of a read: OpenRegular
 * opens and checks the file, StatusOf gives its size, and ReadAll reads that much and whatever was
 * added since. For replacing a file there are the separate steps of locking, writing, flushing,
 * copying owner and attributes, and renaming, whose order is left to the caller.
 */
#include "profile/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace runtimelang::profile {
namespace {

namespace fs = std::filesystem;

// Has to run straight after the failed call, before another call can overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

Result<void> Outcome(int returned) {
  if (returned == 0) return {};
  return LastError();
}

// The names of the extended attributes of the file on `fd`, or of none where the file
// system has none.
Result<std::vector<std::string>> AttributeNames(int fd) {
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0 && (errno == ENOTSUP || errno == ENOSYS)) return std::vector<std::string>{};
    if (size < 0) return LastError();
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // one was added meanwhile
    if (got < 0) return LastError();
    std::vector<std::string> names;
    // The names lie back to back, each ended by a NUL: "user.a" and "user.b" take 14 bytes, and
    // `at` goes 0, 7, 14. The bound is `got`, not the length of `list`, because the list may have
    // shrunk since its size was asked.
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    return names;
  }
}

Result<std::string> AttributeValue(int fd, const std::string& name) {
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return LastError();
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return LastError();
    // The value may have shrunk between the two calls, so only the bytes that the second one
    // returned are kept.
    value.resize(static_cast<std::size_t>(got));
    return value;
  }
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  // Release empties `other` before Reset closes the old descriptor, so the number has one owner
  // throughout.
  if (this != &other) Reset(other.Release());
  return *this;
}

int Descriptor::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

Result<void> Descriptor::Close() {
  if (fd_ < 0) return {};
  // Release comes first, so that the destructor does not close the number again even when close
  // fails; by then it could belong to another open file.
  return Outcome(::close(Release()));
}

void Descriptor::Reset(int fd) {
  // `fd` must not be the descriptor already held, which would be closed here and then kept.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  // An inode number is unique only within its device, so both have to match.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

Result<Descriptor> OpenAt(int directory, const std::string& name, int flags, mode_t mode) {
  const int fd = ::openat(directory, name.c_str(), flags | O_CLOEXEC, mode);
  if (fd < 0) return LastError();
  return Descriptor(fd);
}

Result<Descriptor> OpenRegularAt(int directory, const std::string& name, int flags) {
  // O_NOCTTY keeps a terminal opened by this name from becoming the controlling terminal of the
  // process.
  Result<Descriptor> fd = OpenAt(directory, name, flags | O_NONBLOCK | O_NOCTTY);
  if (!fd) return fd;
  // The status comes from the open descriptor and not from the name, so it describes the very file
  // that is returned, even if the name is given to another file meanwhile.
  const Result<struct stat> status = StatusOf(fd->get());
  if (!status) return status.error();
  if (S_ISDIR(status->st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(status->st_mode)) return make_error_code(StoreError::NotRegularFile);
  return fd;
}

Result<Descriptor> OpenRegular(const fs::path& path, int flags) {
  return OpenRegularAt(AT_FDCWD, path.native(), flags);
}

Result<struct stat> StatusOf(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return LastError();
  return status;
}

Result<struct stat> LinkStatusAt(int directory, const std::string& name) {
  struct stat status {};
  if (::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return LastError();
  return status;
}

Result<std::string> ReadLink(int fd) {
  for (std::string target(256, '\0');; target.resize(target.size() * 2)) {
    // With an empty name readlinkat reads the link that is open on `fd` itself.
    const ssize_t size = ::readlinkat(fd, "", target.data(), target.size());
    if (size < 0) return LastError();
    // readlinkat cuts a long target without an error, so a full buffer may hold only part of it. A
    // target of 256 bytes fills the first buffer and is read again into one of 512.
    if (static_cast<std::size_t>(size) < target.size()) {
      target.resize(static_cast<std::size_t>(size));
      return target;
    }
  }
}

Result<std::string> ReadAll(int fd, std::size_t expected_size) {
  if (expected_size > kMaxFileBytes) return std::make_error_code(std::errc::file_too_large);
  // Read straight into the result; a byte beyond the size shows that the file grew.
  std::string bytes(expected_size + 1, '\0');
  // For an expected size of 100 the buffer has 101 bytes: if the file is unchanged, one read gives
  // 100 and the next gives 0, without growing the buffer. If the file grew, all 101 fill up and
  // the buffer doubles to 202.
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      if (size > kMaxFileBytes) return std::make_error_code(std::errc::file_too_large);
      // The limit is one byte above the bound, so that a file of exactly kMaxFileBytes still
      // reaches its end, while a longer one fills the buffer and is refused above.
      bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
    }
    // pread takes its own position, so the read starts at the beginning wherever the descriptor's
    // offset stands, and leaves that offset alone.
    const ssize_t got =
        ::pread(fd, bytes.data() + size, bytes.size() - size, static_cast<off_t>(size));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);
  return bytes;
}

Result<std::string> ReadFileBytes(const fs::path& path) {
  const Result<Descriptor> fd = OpenRegular(path, O_RDONLY);
  if (!fd) return fd.error();
  const Result<struct stat> status = StatusOf(fd->get());
  if (!status) return status.error();
  return ReadAll(fd->get(), static_cast<std::size_t>(status->st_size));
}

Result<void> WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return LastError();
    // A write that takes no bytes sets no errno. Reporting it as a full disk keeps the loop from
    // spinning.
    if (written == 0) return std::make_error_code(std::errc::no_space_on_device);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

Result<void> Sync(int fd) { return Outcome(::fsync(fd)); }

void SyncDirectory(int directory) {
  // A descriptor of the directory itself: the one given may be O_PATH, which fsync refuses.
  const Result<Descriptor> fd = OpenAt(directory, ".", O_RDONLY | O_DIRECTORY);
  // The outcome is dropped: a caller does not learn of a directory that could not be flushed.
  if (fd) ::fsync(fd->get());
}

Result<bool> TryFlock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    return LastError();
  }
}

Result<bool> TryWriteLock(int fd) {
  // The zeros matter: a length of 0 reaches to the end of the file however far it grows, and
  // F_OFD_SETLK demands that l_pid be 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;  // from the start to any end the file may grow to
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    if (errno == EINTR) continue;
    // fcntl may report a conflicting lock with either of these two errors.
    if (errno == EAGAIN || errno == EACCES) return false;
    return LastError();
  }
}

Result<void> RemoveAt(int directory, const std::string& name) {
  return Outcome(::unlinkat(directory, name.c_str(), 0));
}

Result<Descriptor> Duplicate(int fd) {
  // The copy shares the open file description, and with it the offset and any flock or
  // open-file-description lock, which lasts until it is unlocked or both descriptors are closed.
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return LastError();
  return Descriptor(copy);
}

Result<void> Rename(int directory, const std::string& from, const std::string& to) {
  return Outcome(::renameat(directory, from.c_str(), directory, to.c_str()));
}

Result<void> RenameNoReplace(int directory, const std::string& from, const std::string& to) {
  if (::renameat2(directory, from.c_str(), directory, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // EINVAL and ENOSYS mean that the flag or the call is not supported. Other errors are final,
  // among them EEXIST for a name already taken.
  if (errno != EINVAL && errno != ENOSYS) return LastError();
  // A file system that cannot rename so: a second name, which cannot replace a file
  // either, and the first name removed; where that fails too, a plain rename.
  if (::linkat(directory, from.c_str(), directory, to.c_str(), 0) == 0) {
    ::unlinkat(directory, from.c_str(), 0);
    return {};
  }
  if (errno == EEXIST) return LastError();
  return Rename(directory, from, to);
}

Result<void> ChangeMode(int fd, mode_t mode) { return Outcome(::fchmod(fd, mode)); }

Result<void> MayWrite(int directory, const std::string& name) {
  // With flags of 0 the check uses the real user and group IDs, not the effective ones, and
  // follows a symbolic link at `name`.
  return Outcome(::faccessat(directory, name.c_str(), W_OK, 0));
}

Result<void> CopyOwner(int fd, const struct stat& target) {
  const Result<struct stat> own = StatusOf(fd);
  if (!own) return own.error();
  // The group apart from the owner: a member of the file's group may set that alone.
  if (own->st_gid != target.st_gid && ::fchown(fd, static_cast<uid_t>(-1), target.st_gid) != 0) {
    return make_error_code(StoreError::OwnerNotKept);
  }
  // The owner comes last, because an unprivileged process that no longer owned the file could not
  // change its group. An ID of -1 leaves that one as it is.
  if (own->st_uid != target.st_uid && ::fchown(fd, target.st_uid, static_cast<gid_t>(-1)) != 0) {
    return make_error_code(StoreError::OwnerNotKept);
  }
  return {};
}

Result<void> CopyExtendedAttributes(int from, int to) {
  // Both lists are read before anything changes. A list that cannot be read returns the system's
  // own error; failures after that become AttributesNotKept.
  const Result<std::vector<std::string>> wanted = AttributeNames(from);
  if (!wanted) return wanted.error();
  const Result<std::vector<std::string>> present = AttributeNames(to);
  if (!present) return present.error();
  // What the new file got from its directory (a default ACL, say) and the old one lacks.
  for (const std::string& name : *present) {
    if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
        ::fremovexattr(to, name.c_str()) != 0) {
      return make_error_code(StoreError::AttributesNotKept);
    }
  }
  for (const std::string& name : *wanted) {
    const Result<std::string> value = AttributeValue(from, name);
    // no_message_available is the std::errc name of ENODATA: the attribute was removed after its
    // name was listed.
    if (!value && value.error().code == std::errc::no_message_available) continue;  // gone
    if (!value) return make_error_code(StoreError::AttributesNotKept);
    const Result<std::string> has = AttributeValue(to, name);
    // An equal value is not written again, so an attribute that the process may not set does not
    // fail the copy when the new file already has it.
    if (has && *has == *value) continue;
    if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
      return make_error_code(StoreError::AttributesNotKept);
    }
  }
  return {};
}

}  // namespace runtimelang::profile
