// The write lock seen from one writer at a time: a writer that cannot get it fails in
// time and changes nothing; a lock whose holder was killed is gone; a file created by
// another writer after this one found none is not replaced blindly.

#include "profile/write_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "profile/profile_batch.h"
#include "testing/fault_child_process.h"
#include "testing/scratch_directory.h"

namespace runtimelang::profile {
namespace {

using namespace std::chrono_literals;
using runtimelang::testing::ChildProcess;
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

TEST(WriteLock, SaysWhyItCannotBeTaken) {
  ScratchDirectory dir;
  fs::create_directory(dir / "sub");
  fs::create_symlink("a.lng", dir / "b.lng");
  fs::create_symlink("b.lng", dir / "a.lng");
  const struct {
    fs::path path;
    std::error_code expected;
  } cases[] = {
      {dir / "sub", std::make_error_code(std::errc::is_a_directory)},
      {dir / "a.lng", std::make_error_code(std::errc::too_many_symbolic_link_levels)},
      {"/dev/null", make_error_code(StoreError::NotRegularFile)},
  };
  for (const auto& c : cases) {
    const WriteLock lock(c.path);
    EXPECT_FALSE(lock.held()) << c.path;
    EXPECT_EQ(lock.error(), c.expected) << c.path << ": " << lock.error().message();
  }
}

// Only a writer can make writers wait: a process that may merely read the file, and
// holds a lock on a descriptor open for reading, does not keep a write out.
TEST(WriteLock, AReadersLockDoesNotKeepWritersOut) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\nk=1\r\n");
  const LockWait wait(300ms);
  const int reader = ::open((dir / "x.lng").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::flock(reader, LOCK_EX | LOCK_NB), 0);
  const Result<WriteStatus> written = WriteProfileString(dir / "x.lng", u"a", u"k", u"2");
  EXPECT_TRUE(written) << written.error().Message();
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\nk=2\r\n");
  ::close(reader);
}

}  // namespace
}  // namespace runtimelang::profile
