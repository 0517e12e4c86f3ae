// The live reload: every way an editor saves the language file in use reaches the
// windows, once per save, and nothing else does.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "forms/testing/memory_runtime.h"
#include "profile/atomic_file.h"
#include "testing/scratch_directory.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>
#include <runtimelang/qt/language_watcher.h>
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kQuiet = 50ms;
// Long enough for a change to have been applied on a loaded machine, had it been one.
constexpr int kSettleMs = 600;
constexpr int kAppliedMs = 5000;

// A language file in UTF-8, with its mark.
std::string Greeting(const std::string& text) {
  return "\xEF\xBB\xBF[frmGreeting]\r\nlabelGreeting=" + text + "\r\n";
}

class LanguageWatcherTest : public ::testing::Test {
 public:
  // The ways an editor saves a file.
  void WriteInPlace(const std::string& name, const std::string& bytes) const {
    scratch_.Write(name, bytes);
  }
  void RenameOver(const std::string& name, const std::string& bytes) const {
    scratch_.Write(name + ".new", bytes);
    fs::rename(PathOf(name + ".new"), PathOf(name));
  }
  void StoreWrite(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(profile::ReplaceFile(PathOf(name), bytes));
  }
  void DeleteAndCreate(const std::string& name, const std::string& bytes) const {
    fs::remove(PathOf(name));
    QTest::qWait(kSettleMs);  // seen gone before it comes back
    scratch_.Write(name, bytes);
  }

 protected:
  LanguageWatcherTest()
      : runtime_(text::FromUtf8(scratch_.path().string())),
        lang_(runtime_),
        label_(new QLabel("Hello", &window_)),
        adopted_(window_),
        watcher_(
            runtime_, [this](const Text& file) { lang_.LoadLang(file); }, Trap()) {
    window_.setObjectName("frmGreeting");
    label_->setObjectName("labelGreeting");
    lang_.AddForm(adopted_);
    watcher_.SetQuietTime(kQuiet);
    watcher_.SetReloaded([this] { ++reloads_; });
  }

  EventTrap Trap() {
    return [this](const std::function<void()>& call) {
      try {
        call();
      } catch (const RuntimeError& error) {
        trapped_.push_back(error.number());
      }
    };
  }

  fs::path PathOf(const std::string& name) const { return scratch_ / name; }

  QString Shown() const { return label_->text(); }

  /// Waits until the label shows `expected`.
  ::testing::AssertionResult Shows(const char* expected) const {
    const QString wanted = QString::fromUtf8(expected);
    if (QTest::qWaitFor([&] { return Shown() == wanted; }, kAppliedMs)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "shows \"" << Shown().toStdString() << "\"";
  }

  /// Waits until `count` errors have been trapped.
  bool Trapped(std::size_t count) const {
    return QTest::qWaitFor([&] { return trapped_.size() == count; }, kAppliedMs);
  }

  runtimelang::testing::ScratchDirectory scratch_;
  MemoryRuntime runtime_;
  engine::clsLang lang_;
  QWidget window_;
  QLabel* label_;
  AdoptedWindow adopted_;
  LanguageWatcher watcher_;
  int reloads_ = 0;
  std::vector<int> trapped_;
};

// For names that are no UTF-8 too, of the file or of its directory, which Qt cannot name
// ("\xFF" is U+DCFF to the engine).
TEST_F(LanguageWatcherTest, EveryWayOfSavingIsAppliedOnce) {
  const struct {
    const char* way;
    void (LanguageWatcherTest::*save)(const std::string&, const std::string&) const;
    const char* text;
  } cases[] = {
      {"rewritten in place", &LanguageWatcherTest::WriteInPlace, "Hallo"},
      {"renamed over", &LanguageWatcherTest::RenameOver, "Servus"},
      {"rewritten in place after the rename", &LanguageWatcherTest::WriteInPlace, "Na"},
      {"written by the store", &LanguageWatcherTest::StoreWrite, "Grüezi"},
      {"deleted and made anew", &LanguageWatcherTest::DeleteAndCreate, "Moin"},
      {"rewritten in place again", &LanguageWatcherTest::WriteInPlace, "Tag"},
  };
  const struct {
    std::string file;
    Text name;
  } files[] = {{"German.lng", u"German.lng"},
               {"\xFF-German.lng", u"\xDCFF-German.lng"},
               {"\xFF-langs/German.lng", u"\xDCFF-langs\\German.lng"},
               {"\xFF-langs/\xFF/\xFF-German.lng", u"\xDCFF-langs\\\xDCFF\\\xDCFF-German.lng"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    fs::create_directories(PathOf(f.file).parent_path());
    WriteInPlace(f.file, Greeting("Guten Tag"));
    watcher_.LoadLang(f.name);
    EXPECT_EQ(watcher_.LangFileName(), f.name);
    ASSERT_EQ(Shown(), "Guten Tag");
    reloads_ = 0;
    int expected = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.way);
      (this->*c.save)(f.file, Greeting(c.text));
      ASSERT_TRUE(Shows(c.text));
      EXPECT_EQ(reloads_, ++expected);
    }
    QTest::qWait(kSettleMs);
    EXPECT_EQ(reloads_, expected);
  }
}

TEST_F(LanguageWatcherTest, AFileThatIsGoneOrEmptyLeavesTheTextsUntilItIsBack) {
  WriteInPlace("German.lng", Greeting("Guten Tag"));
  watcher_.LoadLang(u"German.lng");
  fs::remove(PathOf("German.lng"));
  QTest::qWait(kSettleMs);
  WriteInPlace("German.lng", "");
  QTest::qWait(kSettleMs);
  EXPECT_EQ(Shown(), "Guten Tag");
  EXPECT_EQ(reloads_, 0);
  WriteInPlace("German.lng", Greeting("Hallo"));
  ASSERT_TRUE(Shows("Hallo"));
}

TEST_F(LanguageWatcherTest, AFileWhoseBytesAreThoseAppliedIsNotAppliedAgain) {
  WriteInPlace("German.lng", Greeting("Guten Tag"));
  watcher_.LoadLang(u"German.lng");
  label_->setText("changed by the program");
  WriteInPlace("German.lng", Greeting("Guten Tag"));
  RenameOver("German.lng", Greeting("Guten Tag"));
  DeleteAndCreate("German.lng", Greeting("Guten Tag"));
  WriteInPlace("English.lng", Greeting("Hello"));  // another file of the directory
  QTest::qWait(kSettleMs);
  EXPECT_EQ(reloads_, 0);
  EXPECT_EQ(Shown(), "changed by the program");

  WriteInPlace("German.lng", Greeting("Hallo"));  // the watcher was awake all along
  ASSERT_TRUE(Shows("Hallo"));
  EXPECT_EQ(reloads_, 1);
}

TEST_F(LanguageWatcherTest, TheProgramsOwnSaveIntoTheFileIsNotTakenForAnEdit) {
  WriteInPlace("German.lng", Greeting("Guten Tag"));
  watcher_.LoadLang(u"German.lng");
  label_->setText("Grüß Gott");
  runtime_.AnswerNextInputBox(u"Deutsch");
  runtime_.AnswerNextInputBox(u"Tester");
  lang_.SaveLang(u"German.lng");
  watcher_.Saved(u"German.lng");
  watcher_.Saved(u"English.lng");  // another file: changes nothing
  QTest::qWait(kSettleMs);
  EXPECT_EQ(reloads_, 0);
  ASSERT_NE(scratch_.Read("German.lng").find("labelGreeting=Gr"), std::string::npos);

  WriteInPlace("German.lng", Greeting("Hallo"));
  ASSERT_TRUE(Shows("Hallo"));
  EXPECT_EQ(reloads_, 1);
}

TEST_F(LanguageWatcherTest, ABurstOfWritesIsAppliedOnceAfterItsLastWrite) {
  watcher_.SetQuietTime(400ms);  // far longer than the gaps of the burst, even when slow
  WriteInPlace("German.lng", Greeting("Guten Tag"));
  watcher_.LoadLang(u"German.lng");
  for (const char* text : {"H", "Ha", "Hal", "Hall", "Hallo"}) {
    WriteInPlace("German.lng", Greeting(text));
    QTest::qWait(10);
  }
  ASSERT_TRUE(Shows("Hallo"));
  QTest::qWait(kSettleMs);
  EXPECT_EQ(reloads_, 1);
}

TEST_F(LanguageWatcherTest, OnlyTheFileLoadedLastIsFollowedUntilStop) {
  WriteInPlace("German.lng", Greeting("Guten Tag"));
  WriteInPlace("Austrian.lng", Greeting("Servus"));
  watcher_.LoadLang(u"German.lng");
  watcher_.LoadLang(u"Austrian.lng");
  EXPECT_EQ(Shown(), "Servus");
  WriteInPlace("German.lng", Greeting("Hallo"));
  QTest::qWait(kSettleMs);
  EXPECT_EQ(Shown(), "Servus");
  WriteInPlace("Austrian.lng", Greeting("Griaß di"));
  ASSERT_TRUE(Shows("Griaß di"));

  watcher_.Stop();
  EXPECT_EQ(watcher_.LangFileName(), u"");
  WriteInPlace("Austrian.lng", Greeting("Pfiat di"));
  QTest::qWait(kSettleMs);
  EXPECT_EQ(Shown(), "Griaß di");
}

TEST_F(LanguageWatcherTest, AFileTheProgramLoadedItselfIsFollowedOnceTold) {
  WriteInPlace("German.lng", Greeting("Guten Tag"));
  lang_.LoadLang(u"German.lng");
  watcher_.Follow(u"German.lng");
  QTest::qWait(kSettleMs);
  EXPECT_EQ(reloads_, 0);
  RenameOver("German.lng", Greeting("Hallo"));
  ASSERT_TRUE(Shows("Hallo"));
}

TEST_F(LanguageWatcherTest, AnErrorOfTheLoadGoesToTheTrapAndTheWatcherGoesOn) {
  WriteInPlace("German.lng", Greeting("Guten Tag"));
  watcher_.LoadLang(u"German.lng");
  lang_.AddException(u"labelGreeting", engine::clsLang::exText);  // a label has no Text
  WriteInPlace("German.lng", Greeting("Hallo"));
  ASSERT_TRUE(Trapped(1));
  EXPECT_EQ(trapped_[0], kErrNotSupported);
  EXPECT_EQ(Shown(), "Hallo");  // the captions came first
  EXPECT_EQ(reloads_, 0);
  WriteInPlace("German.lng", Greeting("Tag"));
  ASSERT_TRUE(Trapped(2));
}

// The longest time the event loop went without a turn while the object lived.
class LoopGaps {
 public:
  LoopGaps() {
    since_.start();
    QObject::connect(&tick_, &QTimer::timeout, &tick_,
                     [this] { longest_ = std::max(longest_, since_.restart()); });
    tick_.start(10);
  }
  std::chrono::milliseconds longest() const { return std::chrono::milliseconds(longest_); }

 private:
  QTimer tick_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
};

// What stands in the followed file's place must neither hang nor end the program, nor be
// read into memory: the texts stay, and the next real file is applied.
TEST_F(LanguageWatcherTest, AFifoADirectoryADeviceOrAHugeFileInItsPlaceIsPassedOver) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a directory", [](const fs::path& path) { fs::create_directory(path); }},
      {"a link to an endless device",
       [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
      {"a sparse file of 64 GB",
       [](const fs::path& path) {
         std::ofstream(path).put('[');
         fs::resize_file(path, std::uintmax_t{64} << 30);
       }},
  };
  WriteInPlace("German.lng", Greeting("Guten Tag"));
  watcher_.LoadLang(u"German.lng");
  int text = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = PathOf("German.lng");
    fs::remove_all(path);
    c.make(path);
    // Had the watcher opened the FIFO as a blocking reader, it would wait for this
    // writer, which then gives it a language to apply.
    std::thread writer([&] {
      std::this_thread::sleep_for(1000ms);
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) return;
      const std::string bytes = Greeting("from the FIFO");
      [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
      ::close(fd);
    });
    {
      const LoopGaps gaps;
      QTest::qWait(1500);
      EXPECT_LT(gaps.longest(), 500ms);
    }
    writer.join();
    EXPECT_EQ(reloads_, text);
    fs::remove_all(path);
    const std::string next = "Hallo " + std::to_string(++text);
    WriteInPlace("German.lng", Greeting(next));
    ASSERT_TRUE(Shows(next.c_str()));
  }
}

// The README's promise holds for the file's directory too: deleted with the file and
// made again, the file is applied once it is back; also where Qt cannot name the
// directory.
TEST_F(LanguageWatcherTest, AFileWhoseDirectoryIsDeletedAndMadeAgainIsAppliedOnceBack) {
  const struct {
    std::string directory;
    Text name;
  } cases[] = {{"langs", u"langs\\German.lng"},
               {"\xFF-langs", u"\xDCFF-langs\\German.lng"},
               {"\xFF-langs/sub", u"\xDCFF-langs\\sub\\German.lng"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    const std::string file = c.directory + "/German.lng";
    const fs::path top = PathOf(c.directory.substr(0, c.directory.find('/')));
    fs::create_directories(PathOf(c.directory));
    WriteInPlace(file, Greeting("Guten Tag"));
    watcher_.LoadLang(c.name);
    ASSERT_EQ(Shown(), "Guten Tag");
    reloads_ = 0;
    int expected = 0;
    for (const char* text : {"Hallo", "Servus"}) {
      fs::remove_all(top);
      QTest::qWait(kSettleMs);  // seen gone before it comes back
      fs::create_directories(PathOf(c.directory));
      WriteInPlace(file, Greeting(text));
      ASSERT_TRUE(Shows(text));
      EXPECT_EQ(reloads_, ++expected);
    }
    fs::remove_all(top);  // and the directory is gone a while, with one further up
    QTest::qWait(kSettleMs);
    WriteInPlace(file, Greeting("Moin"));  // no directory yet: not written
    fs::create_directories(PathOf(c.directory));
    QTest::qWait(kSettleMs);
    WriteInPlace(file, Greeting("Moin"));
    ASSERT_TRUE(Shows("Moin"));
    RenameOver(file, Greeting("Tag"));  // and followed as before
    ASSERT_TRUE(Shows("Tag"));
    QTest::qWait(kSettleMs);
    EXPECT_EQ(reloads_, expected + 2);
    fs::remove_all(top);
  }
}

// Where the system gives the watcher no inotify descriptor, the file is still followed.
TEST_F(LanguageWatcherTest, AWatcherWithoutInotifyStillFollowsTheFile) {
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  const int lowest = ::dup(0);  // no descriptor can be opened under this limit
  ::close(lowest);
  rlimit none = limit;
  none.rlim_cur = static_cast<rlim_t>(lowest);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  LanguageWatcher watcher(
      runtime_, [this](const Text& file) { lang_.LoadLang(file); }, Trap());
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);

  WriteInPlace("German.lng", Greeting("Guten Tag"));
  watcher.LoadLang(u"German.lng");
  ASSERT_EQ(Shown(), "Guten Tag");
  WriteInPlace("German.lng", Greeting("Hallo"));
  ASSERT_TRUE(Shows("Hallo"));
}

// An absolute name is followed as it is, not under the program's directory.
TEST_F(LanguageWatcherTest, AnAbsoluteNameIsFollowedAsItIs) {
  runtimelang::testing::ScratchDirectory elsewhere;
  elsewhere.Write("German.lng", Greeting("Guten Tag"));
  const Text name = text::FromUtf8((elsewhere / "German.lng").string());
  watcher_.LoadLang(name);
  ASSERT_EQ(Shown(), "Guten Tag");
  elsewhere.Write("German.lng", Greeting("Hallo"));
  ASSERT_TRUE(Shows("Hallo"));
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing
