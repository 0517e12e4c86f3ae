// lngtool when the system says no: every failed read or write names the file and the
// reason, a full disk, a file-size limit or exhausted memory fail like any other write
// (exit 1, the old file and nothing else left), and so does a full standard output.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lngtool_runner.h"
#include "testing/address_sanitizer.h"

namespace runtimelang::lngtool::testing {
namespace {

// Status 2 goes with a file that cannot be read and 1 with one that cannot be written. A file that
// does not exist is no read error for set: with missing/ru.lng it is the write that fails, for
// want of the directory.
TEST_F(LngtoolTest, AFailedWriteOrReadSaysWhy) {
  dir_.Write("read-only.lng", "[S]\r\nK=v\r\n");
  fs::permissions(dir_ / "read-only.lng", fs::perms::owner_read);
  fs::create_directory(dir_ / "folder.lng");
  // The link points to itself, so the system gives up resolving it.
  fs::create_symlink("loop.lng", dir_ / "loop.lng");
  // Longer than the 255 bytes a file name may have on the usual Linux file systems.
  const std::string long_name(300, 'x');
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"set", "missing/ru.lng", "S", "K", "v"},
       1,
       "lngtool: cannot write missing/ru.lng: No such file or directory\n"},
      {{"set", "read-only.lng", "S", "K", "w"},
       1,
       "lngtool: cannot write read-only.lng: the file is read-only\n"},
      {{"convert", "--to", "utf-8", "read-only.lng"},
       1,
       "lngtool: cannot write read-only.lng: the file is read-only\n"},
      // set and unset, too, cannot keep what they cannot read.
      {{"unset", "folder.lng", "S", "K"}, 2, "lngtool: cannot read folder.lng: Is a directory\n"},
      {{"set", "loop.lng", "S", "K", "v"},
       2,
       "lngtool: cannot read loop.lng: Too many levels of symbolic links\n"},
      {{"set", long_name, "S", "K", "v"},
       2,
       "lngtool: cannot read " + long_name + ": File name too long\n"},
      {{"set", "fifo.lng", "S", "K", "v"},
       2,
       "lngtool: cannot read fifo.lng: not a regular file\n"},
      {{"unset", "fifo.lng", "S", "K"}, 2, "lngtool: cannot read fifo.lng: not a regular file\n"},
      {{"get", "folder.lng", "S", "K"}, 2, "lngtool: cannot read folder.lng: Is a directory\n"},
      {{"get", "fifo.lng", "S", "K"}, 2, "lngtool: cannot read fifo.lng: not a regular file\n"},
      {{"check", "loop.lng", "read-only.lng"},
       2,
       "lngtool: cannot read loop.lng: Too many levels of symbolic links\n"},
      {{"update", "read-only.lng", "folder.lng"},
       2,
       "lngtool: cannot read folder.lng: Is a directory\n"},
      {{"convert", "--to", "utf-8", "fifo.lng"},
       2,
       "lngtool: cannot read fifo.lng: not a regular file\n"},
  };
  const auto before = dir_.Snapshot();
  // Not in the snapshot, which would wait to read it.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.lng").c_str(), 0600), 0);
  for (const auto& c : cases) {
    // With no writer on the pipe, a plain open for reading would block, so in the fifo rows the
    // tool has to find out the file type without waiting.
    const ToolOutcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, c.status) << c.err;
    EXPECT_EQ(outcome.err, c.err);
  }
  // Has to be gone before the second snapshot, which would wait on it too.
  fs::remove(dir_ / "fifo.lng");
  EXPECT_EQ(dir_.Snapshot(), before);
}

TEST_F(LngtoolTest, AFileSizeLimitFailsTheWriteAndLeavesNoTemporary) {
  const std::string big = "[S]\r\n" + std::string(64 * 1024, ';') + "\r\n";
  dir_.Write("big.lng", big);
  const auto before = dir_.Snapshot();
  const struct {
    std::vector<std::string> args;
  } writes[] = {{{"set", "big.lng", "S", "K", "v"}}, {{"convert", "--to", "utf-8", "big.lng"}}};
  for (const auto& write : writes) {
    // A block of `ulimit -f` is 512 or 1024 bytes, depending on the shell, so the limit is at most
    // 16 KiB, well below the 65543 bytes of the file. Going past it also raises SIGXFSZ, which
    // ends a process by default; exit status 1 with a message needs that signal not to be fatal.
    const ToolOutcome outcome = Run(write.args, {.before = "ulimit -f 16"});
    EXPECT_EQ(outcome.status, 1) << write.args[0];
    EXPECT_EQ(outcome.err, "lngtool: cannot write big.lng: File too large\n");
    EXPECT_EQ(dir_.Snapshot(), before);
  }
}

TEST_F(LngtoolTest, OutOfMemoryFailsAndLeavesTheFile) {
#ifdef LANG_TEST_ASAN
  // GTEST_SKIP returns from the test, so nothing below runs in that build.
  GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#endif
  // Larger than all the memory the tool may have: not even its bytes fit.
  dir_.Write("big.lng", "[S]\n" + std::string(80 << 20, '\n'));
  dir_.Write("template.lng", "[S]\nK=v\n");
  const auto before = dir_.Snapshot();
  // get and check only read, yet running out of memory gives them 1 and not the 2 of an unreadable
  // file.
  const std::vector<std::string> runs[] = {{"set", "big.lng", "S", "K", "v"},
                                           {"get", "big.lng", "S", "K"},
                                           {"update", "template.lng", "big.lng"},
                                           {"convert", "--to", "utf-8", "big.lng"},
                                           {"check", "template.lng", "big.lng"}};
  for (const auto& args : runs) {
    // The limit is in KiB: 65536 KiB are 64 MiB, while big.lng has 80 MiB (80 << 20 bytes) and a
    // few bytes more.
    const ToolOutcome outcome = Run(args, {.before = "ulimit -v 65536"});
    EXPECT_EQ(outcome.status, 1) << args[0];
    EXPECT_EQ(outcome.err, "lngtool: out of memory; no file was changed\n");
    EXPECT_EQ(dir_.Snapshot(), before);
  }
}

TEST_F(LngtoolTest, AFullStandardOutputFails) {
  dir_.Write("ru.lng", "[S]\r\nK=v\r\n");
  dir_.Write("de.lng", "[S]\r\nK=w\r\n");
  // Help has to report a failed write just as results do. Only status and message are checked
  // here, not what update and convert leave in ru.lng.
  const std::vector<std::string> runs[] = {{"get", "ru.lng", "S", "K"},
                                           {"stats", "ru.lng", "de.lng"},
                                           {"update", "ru.lng", "ru.lng"},
                                           {"convert", "--to", "utf-8", "ru.lng"},
                                           {"--help"},
                                           {"set", "--help"}};
  for (const auto& args : runs) {
    // /dev/full can be opened, but a write to it fails with ENOSPC. Where output is buffered, the
    // error may show only at the flush, so that has to be checked too before the tool settles on
    // its exit status.
    const ToolOutcome outcome = Run(args, {.output = "/dev/full"});
    EXPECT_EQ(outcome.status, 1) << args[0];
    EXPECT_EQ(outcome.err, "lngtool: cannot write standard output: No space left on device\n");
  }
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
