// lngtool commands that rewrite a whole file (update, convert) run at once with
// translators' single writes on the same file: no write that succeeded is lost.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "lngtool_runner.h"
#include "profile/write_lock.h"
#include "testing/locking_reader.h"

namespace runtimelang::lngtool::testing {
namespace {

TEST_F(LngtoolTest, WholeFileRewritesLoseNoWriteMadeMeanwhile) {
  // Large enough that each rewrite takes a while between its read and its rename.
  std::string translation = "[S]\n";
  std::string templ = "[S]\n";
  for (int i = 0; i < 20000; ++i) {
    translation += "kept" + std::to_string(i) + "=translated\n";
    templ += "kept" + std::to_string(i) + "=text\n";
  }
  dir_.Write("template.lng", templ);
  dir_.Write("tr.lng", translation);
  constexpr int kWriters = 40;
  const std::string tool = ShellQuoted(ToolPath());
  const std::string script =
      "cd " + ShellQuoted(dir_.path().string()) + " || exit 9\n" + "for i in $(seq 1 " +
      std::to_string(kWriters) + "); do\n" + "  (" + tool +
      " set tr.lng S new$i v$i || echo new$i >>failed) &\n" + "  case $((i % 3)) in\n" + "    0) " +
      tool + " update template.lng tr.lng >/dev/null 2>&1 & ;;\n" + "    1) " + tool +
      " convert --to utf-8 tr.lng >/dev/null 2>&1 & ;;\n" + "    2) " + tool +
      " convert --to windows-1251 tr.lng >/dev/null 2>&1 & ;;\n" + "  esac\n" + "done\n" + "wait\n";
  const int status = std::system(script.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string failed = dir_.Read("failed");
  for (int i = 1; i <= kWriters; ++i) {
    const std::string key = "new" + std::to_string(i);
    if (failed.find(key + "\n") != std::string::npos) continue;  // reported, so not lost
    EXPECT_EQ(Run({"get", "tr.lng", "S", key}).out, "v" + std::to_string(i) + "\n") << key;
  }
  EXPECT_EQ(Run({"get", "tr.lng", "S", "kept19999"}).out, "translated\n");
}

TEST_F(LngtoolTest, AWholeFileRewriteFailsClearlyWhenAnotherWriterKeepsTheLock) {
  dir_.Write("template.lng", "[S]\nk=v\nnew=n\n");
  dir_.Write("tr.lng", "[S]\nk=w\n");
  // Another writer holds the file's lock for longer than a writer waits.
  const profile::WriteLock holder(dir_ / "tr.lng");
  ASSERT_TRUE(holder.held());
  const ToolOutcome outcome = Run({"update", "template.lng", "tr.lng"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "lngtool: cannot write tr.lng: another program kept the file locked for writing\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(dir_.Read("tr.lng"), "[S]\nk=w\n");
}

// Another user who may only read the file holds every lock a reader can take on it and
// cannot open its lock file: a set goes ahead at once.
TEST_F(LngtoolTest, AReaderOfAnotherUserCannotKeepASetWaiting) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  dir_.Write("tr.lng", "[S]\nk=w\n");
  ::chmod(dir_.path().c_str(), 0755);
  ::chmod((dir_ / "tr.lng").c_str(), 0644);
  std::optional<profile::WriteLock> held(std::in_place, dir_ / "tr.lng");
  LockingReader reader(dir_ / "tr.lng", dir_ / profile::LockFileName("tr.lng"));
  held.reset();
  ASSERT_TRUE(reader.holding()) << "the reader failed with " << reader.failure();
  const ToolOutcome outcome = Run({"set", "tr.lng", "S", "k", "new"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(dir_.Read("tr.lng"), "[S]\nk=new\n");
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
