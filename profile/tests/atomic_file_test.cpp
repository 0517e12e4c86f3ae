// Whole-file reads, and replacement that either happens completely or leaves the
// file and its directory exactly as they were.

#include "profile/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "profile/file_system.h"
#include "testing/scratch_directory.h"

namespace runtimelang::profile::testing {

using namespace runtimelang::testing;  // the shared test support
namespace {

using namespace std::string_literals;

// Reads the mode with stat, which follows links, and masks off the file type, so the result
// compares directly with an octal literal such as 0640; setuid, setgid and sticky bits stay in.
mode_t ModeOf(const fs::path& path) {
  struct stat status;
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Sets the umask for the life of the object.
class Umask {
 public:
  // umask sets the new mask and returns the previous one in a single call. The mask belongs to the
  // whole process, so the destructor has to put it back before later tests create files.
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(ReadFileBytes, ReadsEveryByteOrReturnsWhyNot) {
  ScratchDirectory dir;
  // The s suffix keeps all seven bytes; without it the string would end at the NUL after "a".
  const std::string bytes = "a\0b\r\n\x1A\xFF"s;
  dir.Write("file", bytes);
  dir.Write("empty", "");
  fs::create_directory(dir / "directory");
  EXPECT_EQ(ReadFileBytes(dir / "file"), bytes);
  EXPECT_EQ(ReadFileBytes(dir / "empty"), "");
  const struct {
    const char* name;
    std::errc reason;
  } failures[] = {{"missing", std::errc::no_such_file_or_directory},
                  {"directory", std::errc::is_a_directory},
                  {"file/below", std::errc::not_a_directory}};
  for (const auto& c : failures) {
    const Result<std::string> read = ReadFileBytes(dir / c.name);
    // Must stop here on an unexpected success: error() on a Result that holds a value throws.
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.error().code, c.reason) << c.name << ": " << read.error().Message();
  }
}

TEST(ReplaceFile, CreatesANewFileWithTheModeTheUmaskLeaves) {
  for (const mode_t mask : {022, 077, 002}) {
    ScratchDirectory dir;
    // Declared after dir, so the directory itself is made under the old mask and only the new file
    // meets this one.
    const Umask umask(mask);
    EXPECT_EQ(ReplaceFile(dir / "new.lng", "[a]\r\n"), WriteStatus::Written);
    EXPECT_EQ(dir.Read("new.lng"), "[a]\r\n");
    // The three masks give 0644, 0600 and 0664.
    EXPECT_EQ(ModeOf(dir / "new.lng"), 0666 & ~mask) << std::oct << mask;
    EXPECT_EQ(dir.Snapshot().size(), 1u) << "a temporary file was left";
  }
}

TEST(ReplaceFile, KeepsThePermissionBitsOfTheFileItReplaces) {
  // A file created afresh under the common umask 022 could not end up with 0660 or 0755, so these
  // modes must be carried over from the old file. 0200 gives its owner no read access, so
  // replacing must not depend on reading the old bytes.
  for (const mode_t mode : {0600, 0640, 0604, 0660, 0755, 0200}) {
    ScratchDirectory dir;
    dir.Write("x.lng", "old");
    fs::permissions(dir / "x.lng", static_cast<fs::perms>(mode));
    ASSERT_EQ(ReplaceFile(dir / "x.lng", "new"), WriteStatus::Written) << std::oct << mode;
    EXPECT_EQ(ModeOf(dir / "x.lng"), mode) << std::oct << mode;
    // Only after the mode has been checked: a file left at 0200 could not be read back by an
    // ordinary user.
    fs::permissions(dir / "x.lng", fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(dir.Read("x.lng"), "new");
    EXPECT_EQ(dir.Snapshot().size(), 1u) << "a temporary file was left";
  }
}

TEST(ReplaceFile, KeepsTheOwnerWhereTheProcessMaySetIt) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root may give a file to another owner";
  ScratchDirectory dir;
  dir.Write("x.lng", "old");
  // Two different numbers, neither of them root's, so that a lost owner or a mix-up of user and
  // group shows.
  ASSERT_EQ(::chown((dir / "x.lng").c_str(), 4321, 4322), 0);
  ASSERT_EQ(ReplaceFile(dir / "x.lng", "new"), WriteStatus::Written);
  struct stat status;
  ASSERT_EQ(::stat((dir / "x.lng").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 4322u);
}

TEST(ReplaceFile, WritesThroughSymbolicLinksToTheFileTheyName) {
  const struct {
    const char* what;
    std::function<void(const ScratchDirectory&)> setup;
    const char* target;
  } cases[] = {
      {"absolute link",
       [](const ScratchDirectory& dir) {
         dir.Write("real.lng", "old");
         fs::create_symlink(dir / "real.lng", dir / "x.lng");
       },
       "real.lng"},
      {"relative link into a subdirectory",
       [](const ScratchDirectory& dir) {
         fs::create_directory(dir / "sub");
         dir.Write("sub/real.lng", "old");
         // A relative target counts from the directory that holds the link, not from the working
         // directory of the test.
         fs::create_symlink("sub/real.lng", dir / "x.lng");
       },
       "sub/real.lng"},
      {"chain of links",
       [](const ScratchDirectory& dir) {
         dir.Write("real.lng", "old");
         fs::create_symlink("real.lng", dir / "middle.lng");
         fs::create_symlink("middle.lng", dir / "x.lng");
       },
       "real.lng"},
      {"link to a file not there yet",
       [](const ScratchDirectory& dir) { fs::create_symlink("real.lng", dir / "x.lng"); },
       "real.lng"},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    c.setup(dir);
    auto expected = dir.Snapshot();
    // The one difference allowed between the two snapshots. For the link whose file is not there
    // yet, this adds an entry instead of changing one.
    expected[c.target] = "new";
    ASSERT_EQ(ReplaceFile(dir / "x.lng", "new"), WriteStatus::Written) << c.what;
    EXPECT_EQ(dir.Snapshot(), expected) << c.what;
  }
}

struct FailureCase {
  const char* what;
  std::function<void(const ScratchDirectory&)> setup;
  const char* file;
};

// Takes the first snapshot after setup, so that the comparison covers only what ReplaceFile did:
// changed bytes and leftover files both fail it. Any error will do; the reason is not compared.
void ExpectNothingChanged(const FailureCase& c) {
  ScratchDirectory dir;
  c.setup(dir);
  const auto before = dir.Snapshot();
  EXPECT_FALSE(ReplaceFile(dir / c.file, "new bytes")) << c.what;
  EXPECT_EQ(dir.Snapshot(), before) << c.what;
}

TEST(ReplaceFile, LeavesFileAndDirectoryAsTheyWereWhenItCannotWrite) {
  const FailureCase cases[] = {
      {"read-only file",
       [](const ScratchDirectory& dir) {
         dir.Write("x.lng", "old");
         // Renaming over a file needs write permission on the directory only, so the refusal has
         // to come from the file's own mode. The test is not skipped for root, who must be refused
         // as well.
         fs::permissions(dir / "x.lng", static_cast<fs::perms>(0444));
       },
       "x.lng"},
      {"file without any permission bit",
       [](const ScratchDirectory& dir) {
         dir.Write("x.lng", "old");
         fs::permissions(dir / "x.lng", fs::perms::none);
       },
       "x.lng"},
      {"read-only file behind a link",
       [](const ScratchDirectory& dir) {
         dir.Write("real.lng", "old");
         fs::permissions(dir / "real.lng", static_cast<fs::perms>(0444));
         fs::create_symlink("real.lng", dir / "x.lng");
       },
       "x.lng"},
      {"missing directory", [](const ScratchDirectory&) {}, "missing/x.lng"},
      {"a directory in the way",
       [](const ScratchDirectory& dir) { fs::create_directory(dir / "x.lng"); }, "x.lng"},
      {"a file where the directory should be",
       [](const ScratchDirectory& dir) { dir.Write("sub", "a file"); }, "sub/x.lng"},
      {"a loop of links",
       [](const ScratchDirectory& dir) {
         // Each link may be created before its target exists; together they lead from a to b and
         // back, so the path never resolves to a file.
         fs::create_symlink("b.lng", dir / "a.lng");
         fs::create_symlink("a.lng", dir / "b.lng");
       },
       "a.lng"},
  };
  for (const FailureCase& c : cases) ExpectNothingChanged(c);
}

TEST(ReplaceFile, LeavesAnUnwritableDirectoryAsItWas) {
  if (RunningAsRoot()) GTEST_SKIP() << "directory permissions do not bind root";
  ExpectNothingChanged({"unwritable directory",
                        [](const ScratchDirectory& dir) {
                          fs::create_directory(dir / "locked");
                          dir.Write("locked/x.lng", "old");
                          // Locked last, since the file inside must be created first. That file
                          // stays writable to its owner, which leaves the directory as the only
                          // obstacle.
                          fs::permissions(dir / "locked", static_cast<fs::perms>(0555));
                        },
                        "locked/x.lng"});
}

TEST(ReplaceFile, FailsInADirectoryThatEvenRootCannotWrite) {
  // The proc file system lets no user create files in it, so this covers a refusing directory
  // where the test above is skipped.
  EXPECT_FALSE(ReplaceFile("/proc/profile_replace_test.lng", "x"));
}

// No room for the new bytes, as a full disk would leave: a file-size limit makes the
// write of the temporary file fail part way, for root too.
TEST(ReplaceFile, LeavesTheOldFileWhenTheNewBytesDoNotFit) {
  ScratchDirectory dir;
  dir.Write("x.lng", "old bytes");
  const auto before = dir.Snapshot();
  rlimit old_limit;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default; with the signal
  // ignored, the write returns an error instead.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_limit;
  // Lowers only the soft limit; the hard one stays, so an ordinary user may raise the soft limit
  // again afterwards.
  limit.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  // 1048576 bytes against a limit of 4096, so the write cannot complete.
  const Result<WriteStatus> status = ReplaceFile(dir / "x.lng", std::string(1 << 20, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  // Checked only after the limit and handler are restored, because a failed ASSERT returns at once
  // and would leave both in force for later tests.
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, std::errc::file_too_large) << status.error().Message();
  EXPECT_EQ(dir.Snapshot(), before);
}

}  // namespace
}  // namespace runtimelang::profile::testing
