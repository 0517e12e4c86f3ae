#include "profile/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>

#include "profile/error.h"
#include "profile/file_system.h"

namespace runtimelang::profile {
namespace {

namespace fs = std::filesystem;

constexpr int kTempSlots = 8;
constexpr int kMaxTempAttempts = 100;
constexpr std::size_t kMaxTempStem = 200;  // leaves room in a 255-byte file name

// Temporary files of a target are named ".<target name>.<slot>.tmp" (the name cut to
// kMaxTempStem bytes), hidden from listings, with a slot from 0 to kTempSlots - 1, so
// that a replacement finds every temporary that can be of its own file by name: the
// directory is never listed. One lives while the replacement that made it holds a lock
// on it; a killed replacement's lock is gone with it. When every slot is in use, a name
// with 16 random hex digits in place of the slot, which no other replacement removes.
std::string TempStem(const std::string& target_name) {
  return "." + target_name.substr(0, kMaxTempStem) + ".";
}

std::string SlotName(const std::string& stem, int slot) {
  return stem + std::to_string(slot) + ".tmp";
}

std::string RandomName(const std::string& stem) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
  return stem + suffix + ".tmp";
}

// Removes the temporary file `name` of `directory` when no replacement holds it: one
// that a replacement killed part way left behind, so that they do not pile up.
void RemoveIfStale(int directory, const std::string& name) {
  const Result<struct stat> named = LinkStatusAt(directory, name);
  if (!named || !S_ISREG(named->st_mode)) return;
  // Either access mode will do for the lock; the file keeps its target's mode bits.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK;
  Result<Descriptor> fd = OpenAt(directory, name, O_RDONLY | kFlags);
  if (!fd) fd = OpenAt(directory, name, O_WRONLY | kFlags);
  if (!fd) return;
  const Result<bool> taken = TryFlock(fd->get());
  if (!taken || !*taken) return;
  const Result<struct stat> held = StatusOf(fd->get());
  const Result<struct stat> still = LinkStatusAt(directory, name);
  if (held && still && S_ISREG(still->st_mode) && SameFile(*held, *still)) {
    (void)RemoveAt(directory, name);
  }
}

// The temporary file that becomes the target by rename; removed unless it did. Its
// lock is held, on a descriptor of its own, until the rename is done. Created with at
// most `mode`, and only ever readable or writable by its owner until then.
class TempFile {
 public:
  TempFile(int directory, const std::string& target_name, mode_t mode) : directory_(directory) {
    const std::string stem = TempStem(target_name);
    for (int slot = 0; slot < kTempSlots; ++slot) RemoveIfStale(directory, SlotName(stem, slot));
    for (int attempt = 0; attempt < kMaxTempAttempts; ++attempt) {
      name_ = attempt < kTempSlots ? SlotName(stem, attempt) : RandomName(stem);
      Result<Descriptor> created =
          OpenAt(directory, name_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode & 0600);
      if (!created && created.error().code == std::errc::file_exists) continue;
      if (!created) {
        error_ = created.error().code;
        return;
      }
      fd_ = std::move(*created);
      const Hold hold = Lock();
      if (hold == Hold::Held) return;
      if (hold == Hold::Failed) (void)RemoveAt(directory_, name_);  // a Lost one may be another's
      fd_.Reset();
      if (hold == Hold::Failed) return;
    }
    error_ = std::make_error_code(std::errc::file_exists);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (created_ && !renamed_) (void)RemoveAt(directory_, name_);
  }

  bool valid() const { return fd_.valid(); }
  const std::error_code& error() const { return error_; }
  int fd() const { return fd_.get(); }
  Result<void> Close() { return fd_.Close(); }
  Result<void> RenameTo(const std::string& target) {
    Result<void> renamed = Rename(directory_, name_, target);
    renamed_ = renamed.ok();
    return renamed;
  }
  // Renames only when nothing stands at `target`; else fails with EEXIST.
  Result<void> RenameToNew(const std::string& target) {
    Result<void> renamed = RenameNoReplace(directory_, name_, target);
    renamed_ = renamed.ok();
    return renamed;
  }

 private:
  enum class Hold { Held, Lost, Failed };

  // Locks the new file and makes sure it is still the one under its name: a cleanup
  // may have found it unlocked between its creation and the lock, and removed it (Lost).
  // Where the file system has no locks, the file goes unlocked and no cleanup removes it.
  Hold Lock() {
    // Close-on-exec as every other descriptor here: a program that a thread starts
    // meanwhile must not hold the lock of what becomes the file for as long as it runs.
    Result<Descriptor> lock = Duplicate(fd_.get());
    if (!lock) {
      error_ = lock.error().code;
      return Hold::Failed;
    }
    lock_ = std::move(*lock);
    const Result<bool> taken = TryFlock(lock_.get());
    if (taken && !*taken) return Hold::Lost;
    const Result<struct stat> held = StatusOf(fd_.get());
    if (!held) {
      error_ = held.error().code;
      return Hold::Failed;
    }
    const Result<struct stat> named = LinkStatusAt(directory_, name_);
    if (!named || !SameFile(*held, *named)) return Hold::Lost;
    created_ = true;
    return Hold::Held;
  }

  int directory_;
  std::string name_;
  Descriptor fd_;
  Descriptor lock_;
  bool created_ = false;  // the name is ours to remove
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
    if (error_) return false;
    const Result<void> written = profile::WriteAll(fd_, bytes);
    if (!written) error_ = written.error().code;
    return written.ok();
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
Result<void> MayReplace(const WriteLock& lock, const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return StoreError::NotRegularFile;
  if ((status.st_mode & 0222) == 0) return StoreError::NotWritable;
  return MayWrite(lock.directory(), lock.name());
}

// Puts the target's owner and group, permission bits, access control list and other
// extended attributes on the new file, before its first byte; refused where one of them
// cannot be kept, rather than leave a file that its owner can no longer read. The owner
// first: changing it may clear set-user-ID bits; the ACL last, as it sets the group bits.
Result<void> CopyAttributes(int fd, const WriteLock& lock, mode_t mode) {
  if (lock.status()) {
    if (Result<void> copied = CopyOwner(fd, *lock.status()); !copied) return copied;
  }
  if (Result<void> set = ChangeMode(fd, mode); !set) return set;
  if (lock.status()) return CopyExtendedAttributes(lock.descriptor(), fd);
  return {};
}

}  // namespace

Result<WriteStatus> ReplaceLockedFile(const WriteLock& lock,
                                      const std::function<bool(ByteSink&)>& contents) {
  if (!lock.held()) return lock.error();
  const std::optional<struct stat>& old = lock.status();
  if (old) {
    if (Result<void> may = MayReplace(lock, *old); !may) return may.error();
  }
  const mode_t mode = old ? old->st_mode & 07777 : NewFileMode();

  TempFile temp(lock.directory(), lock.name(), mode);
  if (!temp.valid()) return temp.error();
  if (Result<void> copied = CopyAttributes(temp.fd(), lock, mode); !copied) return copied.error();
  {
    const auto sink = std::make_unique<FileSink>(temp.fd());
    const bool complete = contents(*sink) && sink->Flush();
    if (!complete) {
      return sink->error() ? sink->error() : make_error_code(StoreError::OutOfMemory);
    }
  }
  if (Result<void> synced = Sync(temp.fd()); !synced) return synced.error();
  if (Result<void> closed = temp.Close(); !closed) return closed.error();
  const Result<void> renamed = old ? temp.RenameTo(lock.name()) : temp.RenameToNew(lock.name());
  if (!renamed) {
    if (renamed.error().code == std::errc::file_exists && !old) {
      return StoreError::CreatedMeanwhile;
    }
    return renamed.error();
  }
  SyncDirectory(lock.directory());
  return WriteStatus::Written;
}

Result<WriteStatus> ReplaceFile(const fs::path& path, std::string_view bytes) {
  const WriteLock lock(path);
  return ReplaceLockedFile(lock, [&](ByteSink& sink) { return sink.Append(bytes); });
}

}  // namespace runtimelang::profile
