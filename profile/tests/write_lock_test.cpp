// The write lock seen from one writer at a time: a writer that cannot get it fails in
// time and changes nothing; a lock whose holder was killed is gone; a file created by
// another writer after this one found none is not replaced blindly.

#include "profile/write_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "profile/profile_batch.h"
#include "testing/fault_child_process.h"
#include "testing/locking_reader.h"
#include "testing/scratch_directory.h"

namespace runtimelang::profile {
namespace {

using namespace std::chrono_literals;
using runtimelang::testing::ChildProcess;
using runtimelang::testing::LockingReader;
using runtimelang::testing::RunningAsRoot;
using runtimelang::testing::ScratchDirectory;
namespace fs = std::filesystem;

// Sets how long writers wait for the lock, for the life of the object.
class LockWait {
 public:
  explicit LockWait(std::chrono::milliseconds wait) : old_(WriteLockWait()) {
    SetWriteLockWait(wait);
  }
  ~LockWait() { SetWriteLockWait(old_); }

 private:
  std::chrono::milliseconds old_;
};

// Makes every fstat of this process fail with `error` from now on (a seccomp filter, for
// a child process): fstat itself and fstatat or statx of a descriptor (AT_EMPTY_PATH),
// while a status looked up by name still works. False where the system has no filters.
bool FailStatusOfDescriptors(int error) {
  constexpr auto kArg = [](int n) {
    return static_cast<std::uint32_t>(offsetof(seccomp_data, args) + n * sizeof(std::uint64_t));
  };
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fstat, 7, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_newfstatat, 0, 2),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArg(3)),  // the flags' low half, little-endian
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 4, 3),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_statx, 0, 2),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArg(2)),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// A status the system cannot give is the reason a write fails, and nothing is changed:
// no decision is ever made on a status that was not read.
TEST(WriteLock, AStatusTheSystemCannotGiveIsTheReasonTheWriteFails) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  const auto before = dir.Snapshot();
  ChildProcess writer([&] {
    if (!FailStatusOfDescriptors(EIO)) return 10;
    struct stat status {};
    if (::fstat(0, &status) == 0 || errno != EIO) return 11;
    const WriteLock lock(dir / "x.lng");
    if (lock.held() || lock.error() != std::errc::io_error) return 1;
    const Result<WriteStatus> written = WriteProfileString(dir / "x.lng", u"a", u"k", u"2");
    if (written || written.error().code != std::errc::io_error) return 2;
    return ReplaceFile(dir / "x.lng", "new") ? 3 : 0;
  });
  const int code = writer.exit_code();
  if (code == 10) GTEST_SKIP() << "the system takes no seccomp filter";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.Snapshot(), before);
}

TEST(WriteLock, AWriterThatCannotGetTheLockFailsInTimeAndChangesNothing) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  const LockWait wait(300ms);
  const WriteLock held(dir / "x.lng");
  ASSERT_TRUE(held.held());
  const auto before = dir.Snapshot();
  const auto start = std::chrono::steady_clock::now();
  const Result<WriteStatus> written = WriteProfileString(dir / "x.lng", u"a", u"k", u"2");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().code, StoreError::LockTimeout);
  EXPECT_NE(written.error().Message().find("locked"), std::string::npos)
      << written.error().Message();
  EXPECT_FALSE(ReplaceFile(dir / "x.lng", "other"));
  ProfileBatch batch;
  batch.Write(dir / "x.lng", u"a", u"k", u"3");
  EXPECT_FALSE(batch.Commit());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_EQ(dir.Snapshot(), before);
}

TEST(WriteLock, IsTakenThroughALinkOnTheFileItNames) {
  ScratchDirectory dir;
  dir.Write("real.lng", "[a]\r\n");
  fs::create_symlink("real.lng", dir / "x.lng");
  const LockWait wait(200ms);
  const WriteLock held(dir / "real.lng");
  EXPECT_FALSE(WriteProfileString(dir / "x.lng", u"a", u"k", u"1"));
}

TEST(WriteLock, TheKernelLetsGoOfAKilledHoldersLock) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  ChildProcess holder([&] {
    const WriteLock lock(dir / "x.lng");
    const char byte = lock.held() ? 'y' : 'n';
    if (::write(ready[1], &byte, 1) != 1) return 1;
    ::pause();
    return 0;
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  const LockWait wait(200ms);
  EXPECT_FALSE(WriteProfileString(dir / "x.lng", u"a", u"k", u"2"));
  holder.Kill();
  EXPECT_EQ(WriteProfileString(dir / "x.lng", u"a", u"k", u"2"), WriteStatus::Written);
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nk=2\r\n");
  EXPECT_EQ(dir.Snapshot().size(), 1u) << "something was left beside the file";
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(WriteLock, AFileCreatedMeanwhileIsNotReplacedBlindly) {
  ScratchDirectory dir;
  const WriteLock first(dir / "x.lng");
  ASSERT_TRUE(first.held());
  EXPECT_FALSE(first.status());
  ASSERT_EQ(WriteProfileString(dir / "x.lng", u"a", u"other", u"1"), WriteStatus::Written);
  const Result<WriteStatus> replaced =
      ReplaceLockedFile(first, [](ByteSink& sink) { return sink.Append("[a]\r\nmine=1\r\n"); });
  ASSERT_FALSE(replaced);
  EXPECT_EQ(replaced.error().code, StoreError::CreatedMeanwhile);
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nother=1\r\n");
  EXPECT_EQ(dir.Snapshot().size(), 1u) << "a temporary file was left";
}

// A batch that began a new file, which another writer created first: the batch's
// entries are written into what that writer left, and nothing of either is lost.
TEST(WriteLock, ABatchWhoseNewFileWasCreatedMeanwhileWritesItsEntriesIntoIt) {
  ScratchDirectory dir;
  ProfileBatch batch;
  batch.Write(dir / "x.lng", u"a", u"mine", u"1");
  batch.Write(dir / "x.lng", u"b", u"also", u" 2 ");
  ASSERT_EQ(WriteProfileString(dir / "x.lng", u"a", u"other", u"3"), WriteStatus::Written);
  EXPECT_EQ(batch.Commit(), WriteStatus::Written);
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nother=3\r\nmine=1\r\n[b]\r\nalso=\" 2 \"\r\n");
  EXPECT_EQ(dir.Snapshot().size(), 1u);
}

// ".." after a link names the parent of where the link led, as the kernel resolves it.
TEST(WriteLock, DotDotAfterALinkIsTheParentOfItsTarget) {
  ScratchDirectory dir;
  fs::create_directories(dir / "real" / "deeper");
  dir.Write("real/x.lng", "[a]\r\n");
  fs::create_symlink("real/deeper", dir / "link");
  ASSERT_EQ(ReplaceFile(dir / "link" / ".." / "x.lng", "new"), WriteStatus::Written);
  EXPECT_EQ(dir.Read("real/x.lng"), "new");
  EXPECT_FALSE(fs::exists(dir / "x.lng"));
}

TEST(WriteLock, SaysWhyItCannotBeTaken) {
  ScratchDirectory dir;
  fs::create_directory(dir / "sub");
  fs::create_symlink("a.lng", dir / "b.lng");
  fs::create_symlink("b.lng", dir / "a.lng");
  dir.Write("plain", "");
  const struct {
    fs::path path;
    std::error_code expected;
  } cases[] = {
      {dir / "sub", std::make_error_code(std::errc::is_a_directory)},
      {dir / "a.lng", std::make_error_code(std::errc::too_many_symbolic_link_levels)},
      {"/dev/null", make_error_code(StoreError::NotRegularFile)},
      {dir / "sub" / "..", std::make_error_code(std::errc::is_a_directory)},
      {dir / "x.lng/", std::make_error_code(std::errc::is_a_directory)},
      {dir / "missing" / "x.lng", std::make_error_code(std::errc::no_such_file_or_directory)},
      {dir / "plain" / "x.lng", std::make_error_code(std::errc::not_a_directory)},
  };
  for (const auto& c : cases) {
    const WriteLock lock(c.path);
    EXPECT_FALSE(lock.held()) << c.path;
    EXPECT_EQ(lock.error(), c.expected) << c.path << ": " << lock.error().message();
  }
}

// Only a writer can make writers wait: no lock that a reader takes on the file itself, on
// a descriptor open for reading, keeps a write out.
TEST(WriteLock, AReadersLocksOnTheFileDoNotKeepWritersOut) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  const LockWait wait(300ms);
  const int reader = ::open((dir / "x.lng").c_str(), O_RDONLY | O_CLOEXEC);
  const int other = ::open((dir / "x.lng").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_GE(other, 0);
  struct flock shared {};
  shared.l_type = F_RDLCK;
  shared.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(reader, F_OFD_SETLK, &shared), 0);
  ASSERT_EQ(::fcntl(other, F_SETLK, &shared), 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  const Result<WriteStatus> written = WriteProfileString(dir / "x.lng", u"a", u"k", u"2");
  EXPECT_TRUE(written) << written.error().Message();
  ProfileBatch batch;
  batch.Write(dir / "x.lng", u"a", u"j", u"3");
  EXPECT_EQ(batch.Commit(), WriteStatus::Written);
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nk=2\r\nj=3\r\n");
  ::close(reader);
  ::close(other);
}

// The lock file lets in those who may write the file and no one else: it has the file's
// owner and group and only its write bits, whoever made it.
TEST(WriteLock, TheLockFileHasTheFilesOwnerGroupAndWriteBitsAlone) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to give files to other users";
  constexpr uid_t kOwner = 61001;
  constexpr gid_t kGroup = 61000;
  const struct {
    mode_t file, lock;
  } cases[] = {{0644, 0200}, {0664, 0220}, {0666, 0222}, {0600, 0200}, {0620, 0220}};
  for (const auto& c : cases) {
    ScratchDirectory dir;
    dir.Write("x.lng", "[a]\r\n");
    ASSERT_EQ(::chown((dir / "x.lng").c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod((dir / "x.lng").c_str(), c.file), 0);
    const WriteLock lock(dir / "x.lng");
    ASSERT_TRUE(lock.held()) << lock.error().message();
    struct stat status {};
    ASSERT_EQ(::lstat((dir / LockFileName("x.lng")).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.lock) << std::oct << c.file;
    EXPECT_EQ(status.st_uid, kOwner);
    EXPECT_EQ(status.st_gid, kGroup);
  }
}

// Another user who may read the file but not write it cannot open the lock file, and
// holds every lock a reader can take on the file: writes go ahead at once.
TEST(WriteLock, AnotherUserWhoMayOnlyReadTheFileCannotMakeWritersWait) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to act as another user";
  ScratchDirectory dir;
  ::chmod(dir.path().c_str(), 0755);
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  ::chmod((dir / "x.lng").c_str(), 0644);
  std::optional<WriteLock> held(std::in_place, dir / "x.lng");
  LockingReader reader(dir / "x.lng", dir / LockFileName("x.lng"));
  held.reset();
  ASSERT_TRUE(reader.holding()) << "the reader failed with " << reader.failure();
  const LockWait wait(300ms);
  const Result<WriteStatus> written = WriteProfileString(dir / "x.lng", u"a", u"k", u"2");
  EXPECT_TRUE(written) << written.error().Message();
  EXPECT_EQ(ReplaceFile(dir / "x.lng", "[a]\r\nk=3\r\n"), WriteStatus::Written);
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nk=3\r\n");
}

// A writer whom only an access control list lets write the file is not its owner, whom
// the replacement must keep: it is told so at once, not kept waiting at a lock file that
// it cannot open.
TEST(WriteLock, AWriterByAnAccessControlListAloneIsToldTheOwnerCannotBeKept) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to act as another user";
  constexpr uid_t kOwner = 61001, kWriter = 61002;
  ScratchDirectory dir;
  ::chmod(dir.path().c_str(), 0777);
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  ASSERT_EQ(::chown((dir / "x.lng").c_str(), kOwner, kOwner), 0);
  ::chmod((dir / "x.lng").c_str(), 0644);
  const std::string grant = "setfacl -m u:61002:rw " + (dir / "x.lng").string() + " 2>/dev/null";
  if (std::system(grant.c_str()) != 0) GTEST_SKIP() << "no ACLs on the scratch directory";
  const LockWait wait(2s);
  const WriteLock held(dir / "x.lng");
  ASSERT_TRUE(held.held()) << held.error().message();
  ChildProcess writer([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kWriter) != 0 || ::setuid(kWriter) != 0) {
      return 10;
    }
    const auto start = std::chrono::steady_clock::now();
    const Result<WriteStatus> written = WriteProfileString(dir / "x.lng", u"a", u"k", u"2");
    if (written) return 1;
    if (std::chrono::steady_clock::now() - start > 1s) return 2;
    return written.error().code == StoreError::OwnerNotKept ? 0 : 3;
  });
  EXPECT_EQ(writer.exit_code(), 0);
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nk=1\r\n");
}

// A lock file that stays with other bits than the file's (left by a writer killed as it
// made it, or the file's mode changed since) is taken, removed and made again, so that it
// lets no reader in; a link at its name is never followed.
TEST(WriteLock, ALeftLockFileIsRemadeWithTheFilesBitsAndALinkThereIsRefused) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\n");
  ::chmod((dir / "x.lng").c_str(), 0644);
  dir.Write(LockFileName("x.lng"), "");
  ::chmod((dir / LockFileName("x.lng")).c_str(), 0666);
  {
    const WriteLock lock(dir / "x.lng");
    ASSERT_TRUE(lock.held()) << lock.error().message();
    struct stat status {};
    ASSERT_EQ(::lstat((dir / LockFileName("x.lng")).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0200u);
  }
  EXPECT_EQ(dir.Snapshot().size(), 1u) << "the lock file stayed";

  dir.Write("elsewhere", "");
  fs::create_symlink("elsewhere", dir / LockFileName("x.lng"));
  const auto before = dir.Snapshot();
  EXPECT_FALSE(WriteProfileString(dir / "x.lng", u"a", u"k", u"1"));
  EXPECT_EQ(dir.Snapshot(), before);
}

}  // namespace
}  // namespace runtimelang::profile
