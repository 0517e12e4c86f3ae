#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cstdint>
#include <cstring>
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

// What tells of a change: inotify, which takes a path as bytes, so that any name is
// watched by its name (Qt's watcher takes only names it can give back as text), and
// which holds no descriptor of what it watches, so that a directory deleted tells so.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kDirectoryEvents =
    kFileEvents | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.lexically_normal() == b.lexically_normal()) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

class LanguageWatcher::Follower {
 public:
  Follower(Runtime& runtime, Load load, EventTrap trap)
      : runtime_(runtime),
        load_(std::move(load)),
        trap_(std::move(trap)),
        inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(std::chrono::milliseconds(100));
    QObject::connect(&quiet_, &QTimer::timeout, &quiet_, [this] { Quiet(); });
    // Where the system gives no watch (out of inotify instances or watches), the file
    // is looked at now and then instead.
    poll_.setInterval(std::chrono::seconds(1));
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Changed(); });
    if (inotify_ < 0) return;
    events_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
    QObject::connect(events_.get(), &QSocketNotifier::activated, events_.get(),
                     [this] { ReadEvents(); });
  }
  ~Follower() {
    events_.reset();  // before the descriptor it listens on is closed
    if (inotify_ >= 0) ::close(inotify_);
  }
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
    poll_.stop();
    Unwatch(file_watch_);
    Unwatch(directory_watch_);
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
  // gone, the watch of the nearest one above it tells when that is back. Each is set
  // again by name after a change, so that it follows what stands at the name now.
  void Watch() {
    SetWatch(directory_watch_, NearestDirectory(path_), kDirectoryEvents);
    std::error_code error;
    if (std::filesystem::is_regular_file(path_, error)) {
      SetWatch(file_watch_, path_, kFileEvents);
    } else {
      Unwatch(file_watch_);
    }
    if (directory_watch_ < 0) {
      poll_.start();
    } else {
      poll_.stop();
    }
  }

  void SetWatch(int& watch, const std::filesystem::path& path, std::uint32_t events) {
    const int now = inotify_ < 0 ? -1 : ::inotify_add_watch(inotify_, path.c_str(), events);
    if (now != watch) Unwatch(watch);
    watch = now;
  }

  // A watch whose file is gone has ended already, and its removal fails harmlessly.
  void Unwatch(int& watch) {
    if (watch >= 0) ::inotify_rm_watch(inotify_, watch);
    watch = -1;
  }

  // Any event but the end of a watch is a change; a queue that overflowed lost some.
  void ReadEvents() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool changed = false;
    for (;;) {
      const ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
      if (length <= 0) break;
      for (ssize_t at = 0; at < length;) {
        inotify_event event{};
        std::memcpy(&event, buffer.data() + at, sizeof event);
        if ((event.mask & ~IN_IGNORED) != 0) changed = true;
        at += static_cast<ssize_t>(sizeof event + event.len);
      }
    }
    if (changed) Changed();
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
  bool applying_ = false;
  int inotify_;
  int file_watch_ = -1;
  int directory_watch_ = -1;
  std::unique_ptr<QSocketNotifier> events_;
  QTimer quiet_;
  QTimer poll_;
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
