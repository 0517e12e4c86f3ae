#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "forms/native_path.h"
#include "profile/file_system.h"
#include <runtimelang/qt/language_watcher.h>

namespace runtimelang::forms::qt {
namespace {

// What the watcher knows of the file: whether it holds anything, and what.
struct FileState {
  bool present = false;  // false for a file that is gone or empty
  std::size_t size = 0;
  std::size_t hash = 0;
  friend bool operator==(const FileState&, const FileState&) = default;
};

// Read as the engine reads it, with the store's checks: a FIFO, a directory or a device
// in the file's place, or a file larger than the store reads, is no file to apply, and
// none of them is waited for or read into memory.
FileState StateOf(const std::filesystem::path& path) {
  const profile::Result<std::string> bytes = profile::ReadFileBytes(path);
  if (!bytes || bytes->empty()) return {};
  return {true, bytes->size(), std::hash<std::string_view>()(*bytes)};
}

// The nearest directory on the way to `path` that exists: its own directory, or while
// that is gone one further up, whose change tells when it is back.
std::filesystem::path NearestDirectory(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  while (!std::filesystem::is_directory(directory, error) && directory.has_relative_path()) {
    directory = directory.parent_path();
  }
  return directory.empty() ? std::filesystem::path(".") : directory;
}

QString ToQPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// The path as Qt names it; nullopt where Qt cannot give its bytes back (a name that is no
// UTF-8), so that a watch of it would be a watch of some other name.
std::optional<QString> QtPathOf(const std::filesystem::path& path) {
  const QString named = ToQPath(path);
  if (QFile::encodeName(named).toStdString() != path.native()) return std::nullopt;
  return named;
}

// A descriptor of the regular file at `path`, never waiting on a FIFO; -1 where none.
int OpenToWatch(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat status {};
  if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the file open on `fd` is still the one at `path`.
bool StillAt(int fd, const std::filesystem::path& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.lexically_normal() == b.lexically_normal()) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

class LanguageWatcher::Follower {
 public:
  Follower(Runtime& runtime, Load load, EventTrap trap)
      : runtime_(runtime), load_(std::move(load)), trap_(std::move(trap)) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(std::chrono::milliseconds(100));
    QObject::connect(&quiet_, &QTimer::timeout, &quiet_, [this] { Quiet(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &watcher_, [this] { Changed(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [this] { Changed(); });
  }
  ~Follower() { ReleaseHeld(); }
  Follower(const Follower&) = delete;
  Follower& operator=(const Follower&) = delete;

  void Follow(const Text& name) {
    Stop();
    name_ = name;
    path_ = ResolvedPath(name);
    applied_ = StateOf(path_);
    Watch();
  }

  void Saved(const Text& name) {
    if (!name_.empty() && SameFile(ResolvedPath(name), path_)) applied_ = StateOf(path_);
  }

  void Stop() {
    quiet_.stop();
    ReleaseHeld();
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    name_.clear();
    path_.clear();
    applied_ = {};
  }

  void load(const Text& name) { load_(name); }
  const Text& name() const { return name_; }
  void SetQuietTime(std::chrono::milliseconds quiet) { quiet_.setInterval(quiet); }
  void SetReloaded(std::function<void()> reloaded) { reloaded_ = std::move(reloaded); }

 private:
  // As the engine joins a language file's name to the program's directory and opens it.
  std::filesystem::path ResolvedPath(const Text& name) const {
    return NativePath(AppRelativePath(runtime_.AppPath(), name));
  }

  // The file's own watch ends when it is deleted or renamed over; the watch of its
  // directory tells when a file of that name is back, and while the directory itself is
  // gone, the watch of the nearest one above it tells when that is back.
  void Watch() {
    const QString directory = ToQPath(NearestDirectory(path_));
    for (const QString& watched : watcher_.directories()) {
      if (watched != directory) watcher_.removePath(watched);
    }
    if (!watcher_.directories().contains(directory)) watcher_.addPath(directory);
    WatchFile();
  }

  // The file by its name, or where Qt cannot name it, through a descriptor of it that
  // the watcher holds ("/proc/self/fd/N" names it as valid text), opened again when
  // another file has come to stand at the name.
  void WatchFile() {
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(path_, error);
    if (const std::optional<QString> file = QtPathOf(path_)) {
      if (regular && !watcher_.files().contains(*file)) watcher_.addPath(*file);
      return;
    }
    if (held_ >= 0 && regular && StillAt(held_, path_)) return;
    ReleaseHeld();
    if (!regular || (held_ = OpenToWatch(path_)) < 0) return;
    watcher_.addPath(HeldPath());
  }

  QString HeldPath() const { return QStringLiteral("/proc/self/fd/%1").arg(held_); }

  void ReleaseHeld() {
    if (held_ < 0) return;
    watcher_.removePath(HeldPath());  // before the number can name another file
    ::close(held_);
    held_ = -1;
  }

  void Changed() {
    if (name_.empty()) return;
    Watch();
    quiet_.start();  // again: a burst is applied once, after its last write
  }

  void Quiet() {
    if (name_.empty()) return;
    if (applying_) {  // a message box of the last application is still open
      quiet_.start();
      return;
    }
    Watch();
    const FileState now = StateOf(path_);
    if (!now.present || now == applied_) return;
    applied_ = now;
    applying_ = true;
    bool applied = false;
    const Text name = name_;
    trap_([&] {
      load_(name);
      applied = true;
    });
    applying_ = false;
    if (applied && reloaded_) reloaded_();
  }

  Runtime& runtime_;
  Load load_;
  EventTrap trap_;
  std::function<void()> reloaded_;
  Text name_;
  std::filesystem::path path_;
  FileState applied_;  // the file as it was when last applied
  int held_ = -1;      // the file, for its watch where Qt cannot name it
  bool applying_ = false;
  QFileSystemWatcher watcher_;
  QTimer quiet_;
};

LanguageWatcher::LanguageWatcher(Runtime& runtime, Load load, EventTrap trap)
    : follower_(std::make_unique<Follower>(runtime, std::move(load), std::move(trap))) {}

LanguageWatcher::~LanguageWatcher() = default;

void LanguageWatcher::LoadLang(const Text& LangFileName) {
  // Followed first: a save during the load is then seen as a change and applied after it.
  follower_->Follow(LangFileName);
  follower_->load(LangFileName);
}

void LanguageWatcher::Follow(const Text& LangFileName) { follower_->Follow(LangFileName); }

void LanguageWatcher::Saved(const Text& LangFileName) { follower_->Saved(LangFileName); }

void LanguageWatcher::Stop() { follower_->Stop(); }

const Text& LanguageWatcher::LangFileName() const { return follower_->name(); }

void LanguageWatcher::SetQuietTime(std::chrono::milliseconds quiet) {
  follower_->SetQuietTime(quiet);
}

void LanguageWatcher::SetReloaded(std::function<void()> reloaded) {
  follower_->SetReloaded(std::move(reloaded));
}

}  // namespace runtimelang::forms::qt
