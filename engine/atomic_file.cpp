#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the kernel allows before ELOOP
constexpr int kMaxTempAttempts = 100;
constexpr std::size_t kMaxTempStem = 200;  // leaves room in a 255-byte file name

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

 private:
  int fd_;
};

// The temporary file that becomes the target by rename; removed unless it did.
class TempFile {
 public:
  TempFile(const fs::path& directory, const fs::path& target_name) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    const std::string stem = "." + target_name.native().substr(0, kMaxTempStem) + ".";
    for (int attempt = 0; attempt < kMaxTempAttempts; ++attempt) {
      char suffix[17];
      std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
      path_ = directory / (stem + suffix + ".tmp");
      // 0666 with O_CREAT: a new file gets the mode the umask leaves.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) return;
    }
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_ && fd_ != kNone) ::unlink(path_.c_str());
  }

  bool valid() const { return fd_ >= 0; }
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

 private:
  static constexpr int kNone = -1;    // never created: nothing to remove
  static constexpr int kClosed = -2;  // created and closed
  fs::path path_;
  int fd_ = kNone;
  bool renamed_ = false;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The path that a write through `path` lands on: symbolic links followed to the file
// they name, which need not exist yet. Nullopt for a loop of links.
std::optional<fs::path> FollowLinks(fs::path path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

// A file may be replaced when it is a regular file that the process may write and
// that has a write permission bit: the bits bind even a process that access() lets by.
bool MayReplace(const fs::path& path, const struct stat& status) {
  return S_ISREG(status.st_mode) && (status.st_mode & 0222) != 0 &&
         ::access(path.c_str(), W_OK) == 0;
}

// Puts the target's owner (where the process may set it) and permission bits on the
// new file. The owner first: changing it may clear set-user-ID bits.
bool KeepOwnerAndMode(int fd, const struct stat& target) {
  struct stat own;
  if (::fstat(fd, &own) != 0) return false;
  if (own.st_uid != target.st_uid || own.st_gid != target.st_gid) {
    [[maybe_unused]] const int ignored = ::fchown(fd, target.st_uid, target.st_gid);
  }
  return ::fchmod(fd, target.st_mode & 07777) == 0;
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
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

WriteStatus ReplaceFile(const fs::path& path, std::string_view bytes) {
  const std::optional<fs::path> target = FollowLinks(path);
  if (!target || target->filename().empty()) return WriteStatus::Failed;
  struct stat old;
  const bool exists = ::stat(target->c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return WriteStatus::Failed;
  if (exists && !MayReplace(*target, old)) return WriteStatus::Failed;

  const fs::path directory = target->has_parent_path() ? target->parent_path() : fs::path(".");
  TempFile temp(directory, target->filename());
  if (!temp.valid()) return WriteStatus::Failed;
  if (exists && !KeepOwnerAndMode(temp.fd(), old)) return WriteStatus::Failed;
  if (!WriteAll(temp.fd(), bytes) || ::fsync(temp.fd()) != 0) return WriteStatus::Failed;
  if (!temp.Close() || !temp.RenameTo(*target)) return WriteStatus::Failed;
  SyncDirectory(directory);
  return WriteStatus::Written;
}

}  // namespace engine
