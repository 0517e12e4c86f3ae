// Translate mode driven as a translator drives it, on a virtual X display with real
// pointer and key events from xdotool: hover, click, type, accept; the language file
// changes and the window shows it. The test starts itself again under xvfb-run; it
// skips, saying why, where xvfb-run or xdotool is missing.

#include "translate/testing/translate_drive.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "forms/qt/qt_text.h"
#include "planner_windows.h"
#include "testing/scratch_directory.h"
#include <runtimelang/lang_entries.h>
#include <runtimelang/qt/translate_mode.h>

namespace runtimelang::translate {
namespace {

using namespace testing;  // the drive's steps

TEST(TranslateDrive, OnAVirtualDisplay) { RunOnVirtualDisplay("TranslateDriveOnDisplay"); }

// Run only by the test above, on the display it starts.
TEST(TranslateDriveOnDisplay, HoverClickTypeAccept) {
  ASSERT_TRUE(OnVirtualDisplay());
  runtimelang::testing::ScratchDirectory scratch;
  PlannerWindows windows(scratch.path());
  TranslateMode mode(windows.lang, [&] { windows.lang.LoadLang(u"German.lng"); });
  windows.lang.LoadLang(u"German.lng");
  windows.main.move(20, 20);
  windows.main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.main));
  auto* file = mode.panel().findChild<QLabel*>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->text().endsWith("German.lng"); }, kWaitMs));

  // Hover: the entry shows beside the pointer.
  QPushButton& button = *windows.ui.btnStart;
  ASSERT_TRUE(MoveTo(button, button.rect().center()));
  const auto shows = [](const char* text) {
    return Info() != nullptr && Info()->isVisible() && Info()->text().contains(text);
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return shows("btnStart") && shows("Jetzt starten"); }, kWaitMs))
      << (Info() != nullptr ? Info()->text().toStdString() : "no information shown");

  // Click, type, accept.
  QSignalSpy clicked(&button, &QPushButton::clicked);
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(WaitForEditor(mode));
  ASSERT_TRUE(Xdotool({"key", "--delay", "50", "ctrl+a"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Los jetzt"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return button.text() == "Los jetzt"; }, kWaitMs))
      << button.text().toStdString();
  const auto held = engine::LangFileEntries::Read(engine::LangFileInUse(windows.lang))
                        .Find(u"MainWindow", u"btnStart");
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ(forms::qt::ToQString(*held), "Los jetzt");
  EXPECT_EQ(clicked.count(), 0);  // the click went to the mode, not to the program

  // A tab's text: the click edits it instead of changing the tab.
  QTabBar& tabs = *windows.ui.tabs->tabBar();
  ASSERT_TRUE(MoveTo(tabs, tabs.tabRect(2).center()));
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(WaitForEditor(mode));
  ASSERT_TRUE(Xdotool({"key", "ctrl+a"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Einstellungen"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return windows.ui.tabs->tabText(2) == "Einstellungen"; }, kWaitMs));
  EXPECT_EQ(windows.ui.tabs->currentIndex(), 0);
}

}  // namespace
}  // namespace runtimelang::translate
