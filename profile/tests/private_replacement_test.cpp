// What another user of the machine can do while a file is replaced: never open the
// temporary file of a private file, and never lead a privileged writer elsewhere with a
// link in a shared, sticky directory.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "profile/atomic_file.h"
#include "profile/error.h"
#include "testing/fault_child_process.h"
#include "testing/scratch_directory.h"

namespace runtimelang::profile {
namespace {

using runtimelang::testing::ChildProcess;
using runtimelang::testing::RunningAsRoot;
using runtimelang::testing::ScratchDirectory;
namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 4321;

// Sets the umask for the life of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

// The status of the one temporary file of `name` in `directory`.
std::optional<struct stat> TemporaryOf(const fs::path& directory, const std::string& name) {
  std::optional<struct stat> found;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string file = entry.path().filename();
    if (!file.starts_with("." + name + ".") || !file.ends_with(".tmp")) continue;
    struct stat status;
    if (::lstat(entry.path().c_str(), &status) == 0) found = status;
  }
  return found;
}

TEST(PrivateReplacement, TheTemporaryHasTheTargetsOwnerAndModeBeforeItsFirstByte) {
  const Umask umask(0);
  for (const mode_t mode : {0600, 0640, 0200, 0664}) {
    ScratchDirectory dir;
    dir.Write("x.lng", "secret");
    ::chmod((dir / "x.lng").c_str(), mode);
    const uid_t owner = RunningAsRoot() ? kOtherUser : ::getuid();
    ASSERT_EQ(::chown((dir / "x.lng").c_str(), owner, static_cast<gid_t>(-1)), 0);
    std::optional<struct stat> seen;
    const WriteLock lock(dir / "x.lng");
    const auto contents = [&](ByteSink& sink) {
      seen = TemporaryOf(dir.path(), "x.lng");
      return sink.Append("new");
    };
    const Result<WriteStatus> status = ReplaceLockedFile(lock, contents);
    ASSERT_TRUE(status) << status.error().Message();
    ASSERT_TRUE(seen) << std::oct << mode;
    EXPECT_EQ(seen->st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(seen->st_uid, owner);
    EXPECT_EQ(seen->st_size, 0);
  }
}

TEST(PrivateReplacement, ANewFilesTemporaryHasTheModeTheUmaskLeaves) {
  const Umask umask(027);
  ScratchDirectory dir;
  std::optional<struct stat> seen;
  const WriteLock lock(dir / "new.lng");
  ASSERT_EQ(ReplaceLockedFile(lock,
                              [&](ByteSink& sink) {
                                seen = TemporaryOf(dir.path(), "new.lng");
                                return sink.Append("new");
                              }),
            WriteStatus::Written);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->st_mode & 07777, 0640u);
}

// Another user who lists the directory all the time tries to open every temporary file
// it sees, while a private file is replaced over and over under the umask 000.
TEST(PrivateReplacement, AnotherUserNeverOpensTheTemporaryOfAPrivateFile) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to act as another user";
  const Umask umask(0);
  ScratchDirectory dir;
  ::chmod(dir.path().c_str(), 0755);
  dir.Write("x.lng", "secret");
  ::chmod((dir / "x.lng").c_str(), 0600);
  int stop[2];
  ASSERT_EQ(::pipe(stop), 0);
  ASSERT_EQ(::fcntl(stop[0], F_SETFL, O_NONBLOCK), 0);
  ChildProcess spy([&] {
    ::close(stop[1]);
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) return 100;
    int opened = 0;
    for (char byte; ::read(stop[0], &byte, 1) != 0;) {
      DIR* listing = ::opendir(dir.path().c_str());
      if (listing == nullptr) return 101;
      while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!name.ends_with(".tmp")) continue;
        const int fd = ::open((dir.path() / name).c_str(), O_RDONLY | O_NOFOLLOW);
        if (fd >= 0) {
          ++opened;
          ::close(fd);
        }
      }
      ::closedir(listing);
    }
    return std::min(opened, 99);
  });
  ::close(stop[0]);
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(ReplaceFile(dir / "x.lng", "secret " + std::to_string(i)), WriteStatus::Written);
  }
  ::close(stop[1]);
  EXPECT_EQ(spy.exit_code(), 0) << "times the other user opened a temporary file";
}

TEST(PrivateReplacement, FollowsALinkInASharedStickyDirectoryOnlyOfTheCallerOrItsOwner) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to give links to another user";
  const struct {
    const char* what;
    mode_t directory_mode;
    uid_t directory_owner, link_owner;
    bool followed;
  } cases[] = {
      {"another user's link in a sticky shared directory", 01777, 0, kOtherUser, false},
      {"the caller's own link there", 01777, 0, 0, true},
      {"the directory owner's link", 01777, kOtherUser, kOtherUser, true},
      {"another user's link in a shared directory without the sticky bit", 0777, 0, kOtherUser,
       true},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    fs::create_directory(dir / "shared");
    dir.Write("elsewhere.lng", "[a]\r\nk=1\r\n");
    ASSERT_EQ(::chown((dir / "shared").c_str(), c.directory_owner, 0), 0);
    ASSERT_EQ(::chmod((dir / "shared").c_str(), c.directory_mode), 0);
    fs::create_symlink(dir / "elsewhere.lng", dir / "shared" / "x.lng");
    ASSERT_EQ(::lchown((dir / "shared" / "x.lng").c_str(), c.link_owner, 0), 0);
    const auto before = dir.Snapshot();
    const Result<WriteStatus> status = ReplaceFile(dir / "shared" / "x.lng", "new");
    if (c.followed) {
      EXPECT_TRUE(status) << c.what << ": " << status.error().Message();
      EXPECT_EQ(dir.Read("elsewhere.lng"), "new") << c.what;
    } else {
      ASSERT_FALSE(status) << c.what;
      EXPECT_EQ(status.error().code, StoreError::UnsafeLink) << c.what;
      EXPECT_EQ(dir.Snapshot(), before) << c.what;
    }
  }
}

// Another user's link to a directory, anywhere on the path below a sticky shared
// directory, is not followed either: "shared/langs -> /private" would lead a root writer
// of "shared/langs/x.lng" to the victim's file.
TEST(PrivateReplacement, FollowsNoOtherUsersLinkToADirectoryOnThePathInAStickyDirectory) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to give links to another user";
  const struct {
    const char* what;
    fs::path written;
  } cases[] = {
      {"the directory of the file", "shared/langs/x.lng"},
      {"a directory further up", "shared/langs/sub/../x.lng"},
      {"reached through the caller's own link", "via/langs/x.lng"},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    fs::create_directories(dir / "private" / "sub");
    dir.Write("private/x.lng", "[a]\r\nk=1\r\n");
    fs::create_directories(dir / "shared");
    ASSERT_EQ(::chmod((dir / "shared").c_str(), 01777), 0);
    fs::create_symlink("shared", dir / "via");  // the caller's own link: followed
    fs::create_symlink(dir / "private", dir / "shared" / "langs");
    ASSERT_EQ(::lchown((dir / "shared" / "langs").c_str(), kOtherUser, kOtherUser), 0);
    const auto before = dir.Snapshot();
    const Result<WriteStatus> status = ReplaceFile(dir / c.written, "new");
    ASSERT_FALSE(status) << c.what;
    EXPECT_EQ(status.error().code, StoreError::UnsafeLink)
        << c.what << ": " << status.error().Message();
    EXPECT_EQ(dir.Snapshot(), before) << c.what;
  }
}

// The path is walked once: a link put in place of a directory on it after the walk (here
// while the writer holds the lock) leads the write nowhere else.
TEST(PrivateReplacement, ALinkPutOnThePathAfterTheWalkIsNotFollowed) {
  ScratchDirectory dir;
  fs::create_directories(dir / "shared" / "langs");
  fs::create_directories(dir / "private");
  dir.Write("shared/langs/x.lng", "[a]\r\nk=1\r\n");
  dir.Write("private/x.lng", "secret");
  ASSERT_EQ(::chmod((dir / "shared").c_str(), 01777), 0);
  const WriteLock lock(dir / "shared" / "langs" / "x.lng");
  ASSERT_TRUE(lock.held()) << lock.error().message();
  fs::rename(dir / "shared" / "langs", dir / "shared" / "moved");
  fs::create_symlink(dir / "private", dir / "shared" / "langs");
  if (RunningAsRoot()) {
    ASSERT_EQ(::lchown((dir / "shared" / "langs").c_str(), kOtherUser, kOtherUser), 0);
  }
  const Result<WriteStatus> replaced =
      ReplaceLockedFile(lock, [](ByteSink& sink) { return sink.Append("new"); });
  EXPECT_TRUE(replaced) << replaced.error().Message();
  EXPECT_EQ(dir.Read("private/x.lng"), "secret");
  EXPECT_FALSE(fs::exists(dir / "private" / LockFileName("x.lng")));
  EXPECT_EQ(dir.Read("shared/moved/x.lng"), "new");
}

}  // namespace
}  // namespace runtimelang::profile
