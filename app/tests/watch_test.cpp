// With --watch, the language in use follows its file: a translator's save shows on both
// windows, and only the file in use counts.

#include <QTest>
#include <chrono>

#include "app/watched_language.h"
#include "demo_fixture.h"
#include "forms/qt/testing/modal_answers.h"

namespace runtimelang::demo::testing {
namespace {

using namespace std::chrono_literals;
using WatchTest = DemoTest;

// The longest wait for a change that must come; qWaitFor returns as soon as it is there.
constexpr int kAppliedMs = 5000;
// A fixed wait for a change that must not come: twelve times the 50 ms quiet time, so that an
// unwanted reload has time to show.
constexpr int kSettleMs = 600;

TEST_F(WatchTest, ASaveOfTheLanguageInUseShowsOnBothWindows) {
  WatchedLanguage watched(program_);
  watched.watcher().SetQuietTime(50ms);
  // Added before Start(), so that the follower is in place when start-up applies Russian.lng.
  Main().AddFollower(watched);
  Start();
  WriteLanguageFile("Russian.lng", {"[frmMain]", "Caption=Настройки (правка)", "[frmAbout]",
                                    "Caption=О программе (правка)"});
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Main().Get(u"Caption") == u"Настройки (правка)"; }, kAppliedMs));
  // Checked without a wait of its own: the new texts are expected on both windows by the time the
  // main one has its caption.
  EXPECT_EQ(About().Get(u"Caption"), u"О программе (правка)");
}

TEST_F(WatchTest, OnlyTheFileTestedLastIsFollowedAndATemplateIntoItIsNoEdit) {
  WatchedLanguage watched(program_);
  watched.watcher().SetQuietTime(50ms);
  int reloads = 0;
  watched.watcher().SetReloaded([&] { ++reloads; });
  Main().AddFollower(watched);
  Start();
  Choose("English.lng");
  Click(u"Command2");
  const Text english = Main().Get(u"Caption");

  // Russian.lng went out of use with the click on Command2, so this save must not count.
  WriteLanguageFile("Russian.lng", {"[frmMain]", "Caption=Снова по-русски"});
  {
    forms::qt::testing::ModalAnswers answers;
    answers.Then(forms::qt::testing::Type("English.lng"))
        .Then(forms::qt::testing::PressOk())
        .Then(forms::qt::testing::PressOk());
    Click(u"Command1");  // a template into the file in use
  }
  QTest::qWait(kSettleMs);
  EXPECT_EQ(Main().Get(u"Caption"), english);
  EXPECT_EQ(reloads, 0);

  WriteLanguageFile("English.lng", {"[frmMain]", "Caption=Settings (edited)"});
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Main().Get(u"Caption") == u"Settings (edited)"; }, kAppliedMs));
  // One reload for three writes: the Russian save and the template added nothing to the count.
  EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace runtimelang::demo::testing
