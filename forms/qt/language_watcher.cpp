#include <QFileSystemWatcher>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <runtimelang/qt/language_watcher.h>
#include <runtimelang/text.h>

namespace runtimelang::forms::qt {
namespace {

// What the watcher knows of the file: whether it holds anything, and what.
struct FileState {
  bool present = false;  // false for a file that is gone or empty
  std::size_t size = 0;
  std::size_t hash = 0;
  friend bool operator==(const FileState&, const FileState&) = default;
};

FileState StateOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) return {};
  return {true, bytes.size(), std::hash<std::string_view>()(bytes)};
}

QString ToQPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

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

  void Follow(const Text& name) {
    Stop();
    name_ = name;
    path_ = ResolvedPath(name);
    applied_ = StateOf(path_);
    std::error_code error;
    if (std::filesystem::is_directory(path_.parent_path(), error)) {
      watcher_.addPath(ToQPath(path_.parent_path()));
    }
    WatchFile();
  }

  void Saved(const Text& name) {
    if (!name_.empty() && SameFile(ResolvedPath(name), path_)) applied_ = StateOf(path_);
  }

  void Stop() {
    quiet_.stop();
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
    Text path = runtime_.AppPath();
    if (path.empty() || path.back() != u'\\') path += u'\\';
    path += name;
    for (char16_t& c : path) {
      if (c == u'\\') c = u'/';
    }
    return std::filesystem::path(text::ToUtf8(path));
  }

  // The file's own watch ends when it is deleted or renamed over; the directory's watch
  // tells when a file of that name is back.
  void WatchFile() {
    const QString file = ToQPath(path_);
    if (!watcher_.files().contains(file) && std::filesystem::exists(path_)) watcher_.addPath(file);
  }

  void Changed() {
    if (name_.empty()) return;
    WatchFile();
    quiet_.start();  // again: a burst is applied once, after its last write
  }

  void Quiet() {
    if (name_.empty()) return;
    if (applying_) {  // a message box of the last application is still open
      quiet_.start();
      return;
    }
    WatchFile();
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
