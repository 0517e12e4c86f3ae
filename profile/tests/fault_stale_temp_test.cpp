// Temporary files that killed replacements leave behind: the next replacement of the
// same file removes them, and nothing else: not a temporary file that a running
// replacement holds, not another file's, not what only looks like one.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "profile/atomic_file.h"
#include "testing/scratch_directory.h"

namespace runtimelang::profile::testing {

using namespace runtimelang::testing;  // the shared test support
namespace {

constexpr char kStale[] = ".en.lng.0.tmp";

// Holds a lock on a file as a replacement in another process would.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() { ::close(fd_); }

 private:
  int fd_;
};

TEST(FaultStaleTemp, TheNextReplacementRemovesTheTemporaryFilesNobodyHolds) {
  const std::string long_name(230, 'n');  // cut in temporary names, which stay short
  const struct {
    const char* what;
    std::string target;
    std::vector<std::string> stale, kept;
  } cases[] = {
      {"one left by a killed replacement", "en.lng", {kStale}, {}},
      {"several", "en.lng", {kStale, ".en.lng.3.tmp", ".en.lng.7.tmp"}, {}},
      {"of a long name", long_name, {"." + long_name.substr(0, 200) + ".1.tmp"}, {}},
      {"another file's", "en.lng", {}, {".ru.lng.0.tmp"}},
      // A name no replacement of this file uses now, or one that it never removes: one
      // with random digits, made when every slot was in use, cannot be told to be its own.
      {"look-alikes",
       "en.lng",
       {},
       {".en.lng.8.tmp", ".en.lng.00.tmp", ".en.lng.0.tmp.bak", "en.lng.0.tmp",
        ".en.lng.0123456789abcdef.tmp"}},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    dir.Write(c.target, "old");
    for (const std::string& name : c.stale) dir.Write(name, "half a file");
    for (const std::string& name : c.kept) dir.Write(name, "someone else's");
    auto expected = dir.Snapshot();
    for (const std::string& name : c.stale) expected.erase(name);
    expected[c.target] = "new";
    EXPECT_EQ(ReplaceFile(dir / c.target, "new"), WriteStatus::Written) << c.what;
    EXPECT_EQ(dir.Snapshot(), expected) << c.what;
  }
}

TEST(FaultStaleTemp, ATemporaryFileThatARunningReplacementHoldsStays) {
  ScratchDirectory dir;
  dir.Write("en.lng", "old");
  dir.Write(kStale, "being written");
  const HeldLock lock(dir / kStale);
  EXPECT_EQ(ReplaceFile(dir / "en.lng", "new"), WriteStatus::Written);
  EXPECT_EQ(dir.Read(kStale), "being written");
  EXPECT_EQ(dir.Read("en.lng"), "new");
}

TEST(FaultStaleTemp, ADirectoryOrALinkUnderATemporaryNameStays) {
  ScratchDirectory dir;
  dir.Write("en.lng", "old");
  dir.Write("elsewhere", "linked to");
  fs::create_directory(dir / kStale);
  fs::create_symlink("elsewhere", dir / ".en.lng.1.tmp");
  auto expected = dir.Snapshot();
  expected["en.lng"] = "new";
  EXPECT_EQ(ReplaceFile(dir / "en.lng", "new"), WriteStatus::Written);
  EXPECT_EQ(dir.Snapshot(), expected);
}

TEST(FaultStaleTemp, AStaleFileWithoutReadPermissionIsRemovedToo) {
  ScratchDirectory dir;
  dir.Write("en.lng", "old");
  dir.Write(kStale, "half a file");
  fs::permissions(dir / kStale, fs::perms::owner_write);  // as a 0200 target's would be
  EXPECT_EQ(ReplaceFile(dir / "en.lng", "new"), WriteStatus::Written);
  EXPECT_FALSE(fs::exists(dir / kStale));
}

}  // namespace
}  // namespace runtimelang::profile::testing
