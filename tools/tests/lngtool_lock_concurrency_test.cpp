// lngtool set judges what the file's encoding cannot hold by the encoding the file has
// when set holds its lock, not by what it was before: a convert that ends while set
// waits for the lock changes whether the value can be written.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "lngtool_runner.h"
#include "profile/atomic_file.h"
#include "profile/write_lock.h"

namespace runtimelang::lngtool::testing {
namespace {

TEST_F(LngtoolTest, SetJudgesTheEncodingTheFileHasUnderTheLock) {
  const std::string utf8 = "\xEF\xBB\xBF[S]\r\nK=old\r\n", windows1251 = "[S]\r\nK=old\r\n";
  const struct {
    std::string before, meanwhile;
    int status;
    std::string err, after;
  } cases[] = {
      {windows1251, utf8, 0, "", "\xEF\xBB\xBF[S]\r\nK=Größe\r\n"},
      {utf8, windows1251, 2,
       "lngtool: cannot write ru.lng: the value holds \"ö\" (U+00F6), which the file's encoding "
       "cannot hold\n",
       windows1251},
  };
  for (const auto& c : cases) {
    dir_.Write("ru.lng", c.before);
    ToolOutcome outcome;
    std::optional<profile::WriteLock> lock(std::in_place, dir_ / "ru.lng");
    ASSERT_TRUE(lock->held());
    std::thread setter([&] { outcome = Run({"set", "ru.lng", "S", "K", "Größe"}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // set waits for the lock
    const profile::Result<profile::WriteStatus> replaced = profile::ReplaceLockedFile(
        *lock, [&](profile::ByteSink& sink) { return sink.Append(c.meanwhile); });
    EXPECT_TRUE(replaced) << replaced.error().Message();
    lock.reset();
    setter.join();
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(dir_.Read("ru.lng"), c.after);
  }
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
