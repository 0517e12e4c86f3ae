// A replacement gives the new file the old one's owner, group, access control list and
// extended attributes, or changes nothing: a writer of the file's group must not end up
// owning it, and an ACL must not fall away and leave its mask as the group's bits.

#include <grp.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "profile/atomic_file.h"
#include "profile/error.h"
#include "testing/fault_child_process.h"
#include "testing/scratch_directory.h"

namespace runtimelang::profile::testing {

using namespace runtimelang::testing;  // the shared test support
namespace {

// The two users differ so that st_uid after a replacement tells a kept owner from the user who did
// the writing.
constexpr uid_t kOwner = 61001, kWriter = 61002;
// The file's group is nobody's primary group here, so a new file left with its creator's own group
// shows up in st_gid.
constexpr gid_t kOwnerGroup = 61001, kSharedGroup = 61000, kWriterGroup = 61002;

// Every extended attribute of `path` (an ACL among them), by name.
std::map<std::string, std::string> AttributesOf(const fs::path& path) {
  std::map<std::string, std::string> attributes;
  std::string names(4096, '\0');
  const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
  // The list is a run of names, each ended by a NUL: for "user.a" and "user.b" the reads start at
  // 0 and 7. The sign is tested before the cast, because a failed listing gives -1, which would
  // become a huge unsigned size.
  for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size);) {
    const std::string name(names.c_str() + at);
    std::string value(4096, '\0');
    const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    // Cut to the length read, so that two values compare by their own bytes and not by the
    // buffer's padding; a failed read leaves an empty value.
    value.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    attributes[name] = value;
    at += name.size() + 1;
  }
  return attributes;
}

// True only if the shell ran and the command exited with 0; a tool that is not installed counts as
// failure too.
bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// Each case runs ReplaceFile in a child process that has given up root, then checks as root that
// owner, group and contents are as before. The child's exit code carries the outcome: 0 written, 1
// refused with OwnerNotKept, 2 another error, 3 its ids could not be set.
TEST(ReplacementKeepsAccess, WhereTheOwnerOrGroupCannotBeKeptTheFileIsNotChanged) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two other users";
  // The first writer gets in through the shared group but cannot give a file away to kOwner. The
  // second owns the file but is outside its group, so it cannot set that group on a new one.
  const struct {
    const char* what;
    uid_t writer;
    // The child's only supplementary group, replacing those inherited from root.
    gid_t writer_group, member_of;
  } cases[] = {
      {"a member of the file's group, who may not give the file to its owner", kWriter,
       kWriterGroup, kSharedGroup},
      {"the owner, no member of the file's group", kOwner, kOwnerGroup, kOwnerGroup},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    const fs::path shared = dir / "shared", file = shared / "x.lng";
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), kOwner, kSharedGroup), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0770), 0);
    dir.Write("shared/x.lng", "old");
    ASSERT_EQ(::chown(file.c_str(), kOwner, kSharedGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
    ChildProcess writer([&] {
      // Groups are set before the user, since after setuid to an ordinary user the process may no
      // longer change them.
      if (::setgroups(1, &c.member_of) != 0 || ::setgid(c.writer_group) != 0 ||
          ::setuid(c.writer) != 0) {
        return 3;
      }
      const Result<WriteStatus> status = ReplaceFile(file, "new");
      if (status) return 0;
      return status.error().code == StoreError::OwnerNotKept ? 1 : 2;
    });
    EXPECT_EQ(writer.exit_code(), 1) << c.what;
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, kOwner) << c.what;
    EXPECT_EQ(after.st_gid, kSharedGroup) << c.what;
    EXPECT_EQ(dir.Read("shared/x.lng"), "old") << c.what;
    // The two entries are the directory "shared" and the file in it.
    EXPECT_EQ(dir.Snapshot().size(), 2u) << c.what << ": a temporary file was left";
  }
}

// An owner may give a file to any group he belongs to. His primary group is kOwnerGroup, so
// finding kSharedGroup afterwards shows that the group was carried over and not just taken from
// the process.
TEST(ReplacementKeepsAccess, AMemberOfTheFilesGroupWhoIsItsOwnerKeepsTheGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ScratchDirectory dir;
  // The directory was made by root, and the child must be able to create and rename files in it as
  // an ordinary user.
  fs::permissions(dir.path(), fs::perms::all);
  dir.Write("x.lng", "old");
  ASSERT_EQ(::chown((dir / "x.lng").c_str(), kOwner, kSharedGroup), 0);
  ASSERT_EQ(::chmod((dir / "x.lng").c_str(), 0660), 0);
  ChildProcess owner([&] {
    if (::setgroups(1, &kSharedGroup) != 0 || ::setgid(kOwnerGroup) != 0 || ::setuid(kOwner) != 0) {
      return 3;
    }
    return ReplaceFile(dir / "x.lng", "new") == WriteStatus::Written ? 0 : 1;
  });
  EXPECT_EQ(owner.exit_code(), 0);
  struct stat after {};
  ASSERT_EQ(::stat((dir / "x.lng").c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, kOwner);
  EXPECT_EQ(after.st_gid, kSharedGroup);
  // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
  EXPECT_EQ(after.st_mode & 07777, 0660u);
  EXPECT_EQ(dir.Read("x.lng"), "new");
}

// Compares mode and extended attributes before and after a replacement. A throwaway file is tried
// first, and all cases are skipped if setfacl fails on it.
TEST(ReplacementKeepsAccess, TheNewFileHasTheOldOnesAclAndExtendedAttributes) {
  ScratchDirectory probe;
  probe.Write("probe", "");
  if (!Shell("setfacl -m u:65534:r " + (probe / "probe").string() + " 2>/dev/null")) {
    GTEST_SKIP() << "the file system of " << probe.path() << " has no access control lists";
  }
  const struct {
    const char* what;
    std::string before;  // a shell command on FILE and DIR, run before the replacement
  } cases[] = {
      {"an ACL that grants another user", "setfacl -m u:65534:r FILE"},
      {"an ACL whose mask is narrower than its named group's grant",
       "chmod 664 FILE && setfacl -m g:65534:rw,m::r FILE"},
      {"an attribute of the user's", "setfattr -n user.note -v kept FILE"},
      {"no ACL, in a directory with a default one", "setfacl -d -m u:65534:rw DIR"},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    // Written before the case's command runs, so a default ACL set on the directory is not
    // inherited by this file. The replacement is created under that default and must still end up
    // without the extra entry.
    dir.Write("x.lng", "old");
    std::string command = c.before;
    for (const auto& [word, path] : {std::pair{"FILE", dir / "x.lng"}, {"DIR", dir.path()}}) {
      for (std::size_t at; (at = command.find(word)) != std::string::npos;) {
        command.replace(at, 4, path.string());
      }
    }
    // For this case the command text only selects the branch and is not run. The length 4 stores
    // "kept" without its closing NUL.
    if (c.before.find("setfattr") != std::string::npos) {
      // The attribute set directly: the attr tools need not be installed.
      ASSERT_EQ(::setxattr((dir / "x.lng").c_str(), "user.note", "kept", 4, 0), 0) << c.what;
    } else {
      ASSERT_TRUE(Shell(command)) << command;
    }
    // Taken after the command, which may itself change the mode: with an ACL the group bits show
    // the mask, so 664 with a mask of r reads as 644.
    struct stat before {};
    ASSERT_EQ(::stat((dir / "x.lng").c_str(), &before), 0);
    const auto attributes = AttributesOf(dir / "x.lng");
    const Result<WriteStatus> status = ReplaceFile(dir / "x.lng", "new");
    ASSERT_TRUE(status) << c.what << ": " << status.error().Message();
    struct stat after {};
    ASSERT_EQ(::stat((dir / "x.lng").c_str(), &after), 0);
    // A file rewritten in place would keep its inode and its attributes with it, and the checks
    // below would then prove nothing.
    EXPECT_NE(after.st_ino, before.st_ino) << c.what << ": not replaced";
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777) << c.what;
    EXPECT_EQ(AttributesOf(dir / "x.lng"), attributes) << c.what;
    EXPECT_EQ(dir.Read("x.lng"), "new") << c.what;
  }
}

}  // namespace
}  // namespace runtimelang::profile::testing
