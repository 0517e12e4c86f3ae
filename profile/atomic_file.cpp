#include "profile/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>

#include "profile/write_error.h"

namespace runtimelang::profile {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxTempAttempts = 100;
constexpr std::size_t kMaxTempStem = 200;  // leaves room in a 255-byte file name
constexpr std::size_t kTempSuffixDigits = 16;
constexpr std::string_view kTempExtension = ".tmp";

std::error_code LastError() { return {errno, std::generic_category()}; }

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  bool Close() {
    const bool closed = fd_ < 0 || ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }

 private:
  int fd_;
};

// Temporary files of a target are named ".<target name>.<16 hex digits>.tmp" (the name
// cut to kMaxTempStem bytes), hidden from listings. One lives while the replacement that
// made it holds a lock on it; a killed replacement's lock is gone with it.
std::string TempStem(const fs::path& target_name) {
  return "." + target_name.native().substr(0, kMaxTempStem) + ".";
}

bool IsTempName(std::string_view name, std::string_view stem) {
  if (name.size() != stem.size() + kTempSuffixDigits + kTempExtension.size() ||
      !name.starts_with(stem) || !name.ends_with(kTempExtension)) {
    return false;
  }
  const std::string_view digits = name.substr(stem.size(), kTempSuffixDigits);
  return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary files of `target_name` that no replacement holds: those that
// replacements killed part way left behind, so that they do not pile up.
void RemoveStaleTempFiles(const fs::path& directory, const fs::path& target_name) {
  const std::string stem = TempStem(target_name);
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTempName(entry->d_name, stem)) continue;
    const fs::path path = directory / entry->d_name;
    // Either access mode will do for the lock; the file keeps its target's mode bits.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    Descriptor fd(::open(path.c_str(), O_RDONLY | kFlags));
    if (!fd.valid()) fd.Reset(::open(path.c_str(), O_WRONLY | kFlags));
    if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat held, named;
    if (::fstat(fd.get(), &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        S_ISREG(named.st_mode) && SameFile(held, named)) {
      ::unlink(path.c_str());
    }
  }
  ::closedir(dir);
}

// The temporary file that becomes the target by rename; removed unless it did. Its
// lock is held, on a descriptor of its own, until the rename is done. Created with at
// most `mode`, and only ever readable or writable by its owner until then.
class TempFile {
 public:
  TempFile(const fs::path& directory, const fs::path& target_name, mode_t mode) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string stem = TempStem(target_name);
    for (int attempt = 0; attempt < kMaxTempAttempts; ++attempt) {
      char suffix[kTempSuffixDigits + 1];
      std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
      path_ = directory / (stem + suffix + std::string(kTempExtension));
      constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
      fd_ = ::open(path_.c_str(), kFlags, mode & 0600);
      if (fd_ < 0 && errno == EEXIST) continue;
      if (fd_ < 0) {
        error_ = LastError();
        return;
      }
      const Hold hold = Lock();
      if (hold == Hold::Held) return;
      if (hold == Hold::Failed) {
        error_ = LastError();
        ::unlink(path_.c_str());
      }
      ::close(fd_);
      fd_ = kNone;
      if (hold == Hold::Failed) return;
    }
    error_ = std::make_error_code(std::errc::file_exists);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (!renamed_ && fd_ != kNone) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }

  bool valid() const { return fd_ >= 0; }
  const std::error_code& error() const { return error_; }
  int fd() const { return fd_; }
  bool Close() {
    const bool closed = ::close(fd_) == 0;
    fd_ = kClosed;
    return closed;
  }
  bool RenameTo(const fs::path& target) {
    renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }
  // Renames only when nothing stands at `target`; else fails with EEXIST.
  bool RenameToNew(const fs::path& target) {
    renamed_ =
        ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
    if (renamed_ || (errno != EINVAL && errno != ENOSYS)) return renamed_;
    // A file system that cannot rename so: a second name, which cannot replace a file
    // either, and the temporary's name removed; where that fails too, a plain rename.
    if (::link(path_.c_str(), target.c_str()) == 0) {
      ::unlink(path_.c_str());
      renamed_ = true;
      return true;
    }
    if (errno == EEXIST) return false;
    return RenameTo(target);
  }

 private:
  static constexpr int kNone = -1;    // never created, or no longer ours: nothing to remove
  static constexpr int kClosed = -2;  // created and closed

  enum class Hold { Held, Lost, Failed };

  // Locks the new file and makes sure it is still the one under its name: a cleanup
  // may have found it unlocked between its creation and the lock, and removed it (Lost).
  // Where the file system has no locks, the file goes unlocked and no cleanup removes it.
  Hold Lock() {
    // Close-on-exec as every other descriptor here: a program that a thread starts
    // meanwhile must not hold the lock of what becomes the file for as long as it runs.
    lock_.Reset(::fcntl(fd_, F_DUPFD_CLOEXEC, 0));
    if (!lock_.valid()) return Hold::Failed;
    if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0) {
      return errno == EWOULDBLOCK ? Hold::Lost : Hold::Held;
    }
    struct stat held, named;
    if (::fstat(fd_, &held) != 0) return Hold::Failed;
    return ::lstat(path_.c_str(), &named) == 0 && SameFile(held, named) ? Hold::Held : Hold::Lost;
  }

  fs::path path_;
  int fd_ = kNone;
  Descriptor lock_{-1};
  bool renamed_ = false;
  std::error_code error_;
};

// Writes what it takes into a descriptor through a buffer of its own.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}

  bool Append(std::string_view bytes) override {
    if (error_) return false;
    if (bytes.empty()) return true;  // an empty view may hold no address to copy from
    if (buffered_ + bytes.size() > sizeof buffer_) {
      if (!Flush()) return false;
      if (bytes.size() >= sizeof buffer_) return WriteAll(bytes);
    }
    std::memcpy(buffer_ + buffered_, bytes.data(), bytes.size());
    buffered_ += bytes.size();
    return true;
  }
  bool Flush() {
    const std::string_view pending(buffer_, buffered_);
    buffered_ = 0;
    return WriteAll(pending);
  }
  const std::error_code& error() const { return error_; }

 private:
  bool WriteAll(std::string_view bytes) {
    while (!error_ && !bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) error_ = LastError();
      if (written == 0) error_ = std::make_error_code(std::errc::no_space_on_device);
      if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return !error_;
  }

  int fd_;
  char buffer_[64 * 1024];
  std::size_t buffered_ = 0;
  std::error_code error_;
};

// The permission bits a new file gets: those the umask leaves of 0666. Read, not set,
// so that no other thread creates a file under a changed mask meanwhile.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0) {
      return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
  }
  static std::mutex mutex;  // without /proc: set and set back
  const std::lock_guard<std::mutex> guard(mutex);
  const mode_t mask = ::umask(077);
  ::umask(mask);
  return 0666 & ~mask;
}

// A file may be replaced when it is a regular file that the process may write and
// that has a write permission bit: the bits bind even a process that access() lets by.
std::error_code MayReplace(const fs::path& path, const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return StoreError::NotRegularFile;
  if ((status.st_mode & 0222) == 0) return StoreError::NotWritable;
  if (::access(path.c_str(), W_OK) != 0) return LastError();
  return {};
}

// Puts the target's owner (where the process may set it) and permission bits on the
// new file, before its first byte. The owner first: changing it may clear set-user-ID
// bits.
std::error_code SetOwnerAndMode(int fd, const std::optional<struct stat>& target, mode_t mode) {
  struct stat own;
  if (::fstat(fd, &own) != 0) return LastError();
  if (target && (own.st_uid != target->st_uid || own.st_gid != target->st_gid)) {
    [[maybe_unused]] const int ignored = ::fchown(fd, target->st_uid, target->st_gid);
  }
  return ::fchmod(fd, mode) == 0 ? std::error_code() : LastError();
}

// After a rename the directory entry is what must reach the disk.
void SyncDirectory(const fs::path& directory) {
  Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  // O_NONBLOCK: a FIFO in the file's place must not hang the reader; it is refused below.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status;
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return std::nullopt;
  }
  // Read straight into the result; one byte more than the size tells a file that grew.
  std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);
  return bytes;
}

WriteStatus ReplaceLockedFile(const WriteLock& lock, const std::function<bool(ByteSink&)>& contents,
                              std::error_code& error) {
  if (!lock.held()) {
    error = lock.error();
    return WriteStatus::Failed;
  }
  const fs::path& target = lock.target();
  const std::optional<struct stat>& old = lock.status();
  if (old && (error = MayReplace(target, *old))) return WriteStatus::Failed;
  const mode_t mode = old ? old->st_mode & 07777 : NewFileMode();

  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  RemoveStaleTempFiles(directory, target.filename());
  TempFile temp(directory, target.filename(), mode);
  if (!temp.valid()) {
    error = temp.error();
    return WriteStatus::Failed;
  }
  if ((error = SetOwnerAndMode(temp.fd(), old, mode))) return WriteStatus::Failed;
  {
    const auto sink = std::make_unique<FileSink>(temp.fd());
    const bool complete = contents(*sink) && sink->Flush();
    if (!complete) {
      error = sink->error() ? sink->error() : make_error_code(StoreError::OutOfMemory);
      return WriteStatus::Failed;
    }
  }
  if (::fsync(temp.fd()) != 0 || !temp.Close()) {
    error = LastError();
    return WriteStatus::Failed;
  }
  if (!(old ? temp.RenameTo(target) : temp.RenameToNew(target))) {
    error = errno == EEXIST && !old ? make_error_code(StoreError::CreatedMeanwhile) : LastError();
    return WriteStatus::Failed;
  }
  SyncDirectory(directory);
  return WriteStatus::Written;
}

WriteStatus ReplaceFile(const fs::path& path, std::string_view bytes, std::error_code& error) {
  const WriteLock lock(path);
  return ReplaceLockedFile(
      lock, [&](ByteSink& sink) { return sink.Append(bytes); }, error);
}

WriteStatus ReplaceFile(const fs::path& path, std::string_view bytes) {
  std::error_code ignored;
  return ReplaceFile(path, bytes, ignored);
}

}  // namespace runtimelang::profile
