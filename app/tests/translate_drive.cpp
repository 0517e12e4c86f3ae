// Translate mode over the demonstration's windows, driven as a translator drives it on a
// virtual X display with real pointer and key events from xdotool: hover, click, type
// (a line break too), accept; the language file changes and the window shows it; a
// Ctrl+click opens a menu, whose entry a click then edits. The test starts itself again
// under xvfb-run; it skips, saying why, where xvfb-run or xdotool is missing.

#include "translate/testing/translate_drive.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "app/frmMain.h"
#include "app/translated_windows.h"
#include "profile/profile_file.h"
#include "testing/scratch_directory.h"
#include "windows/qt/qt_toolkit.h"
#include "windows/qt/testing/qt_widget_lookup.h"

namespace runtimelang::demo {
namespace {

using namespace translate::testing;  // the drive's steps

TEST(DemoTranslateDrive, OnAVirtualDisplay) { RunOnVirtualDisplay("DemoTranslateDriveOnDisplay"); }

// Run only by the test above, on the display it starts.
TEST(DemoTranslateDriveOnDisplay, HoverClickTypeAccept) {
  ASSERT_TRUE(OnVirtualDisplay());
  runtimelang::testing::ScratchDirectory scratch;
  for (const char* name : {"Russian.lng", "English.lng"}) {
    std::filesystem::copy_file(std::filesystem::path(DEMO_LANGUAGE_DIR) / name,
                               scratch.path() / name);
  }
  forms::qt::QtToolkit toolkit(u"Language demo", text::FromUtf8(scratch.path().string()));
  forms::Program program(toolkit);
  TranslatedWindows translated(program);
  frmMain& main = program.Get<frmMain>();
  main.AddFollower(translated);
  program.Trap([&] { main.Show(); });
  QDialog& window = *forms::qt::DialogOf(main);
  window.move(20, 40);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  translate::TranslateMode& mode = *translated.mode();
  // The mode started before the window showed; its panel goes beside it once it does.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return mode.panel().frameGeometry().left() > window.frameGeometry().right(); },
      kWaitMs))
      << mode.panel().frameGeometry().left() << " " << window.frameGeometry().right();
  const auto held = [&](const char16_t* key) {
    return text::ToUtf8(
        profile::ProfileFile::Parse(scratch.Read("Russian.lng")).Read(u"frmMain", key));
  };

  // Hover: the entry shows beside the pointer.
  auto& button = *static_cast<QPushButton*>(forms::qt::WidgetOf(main, u"Command2"));
  ASSERT_TRUE(MoveTo(button, button.rect().center()));
  const auto shows = [](const QString& text) {
    return Info() != nullptr && Info()->isVisible() && Info()->text().contains(text);
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return shows("frmMain") && shows("Command2"); }, kWaitMs))
      << (Info() != nullptr ? Info()->text().toStdString() : "no information shown");

  // Click, type two lines, accept.
  QSignalSpy clicked(&button, &QPushButton::clicked);
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(WaitForEditor(mode));
  ASSERT_TRUE(Xdotool({"key", "--delay", "50", "ctrl+a"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Test it"}));
  ASSERT_TRUE(Xdotool({"key", "--delay", "50", "shift+Return"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "now"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return button.text() == "Test it\nnow"; }, kWaitMs))
      << button.text().toStdString();
  EXPECT_EQ(held(u"Command2"), "Test it\nnow");
  EXPECT_EQ(clicked.count(), 0);  // the click went to the mode, not to the program

  // A click on a menu's title edits the title; a Ctrl+click opens the menu as usual,
  // and a click on its entry edits the entry.
  auto& menu = *static_cast<QMenu*>(forms::qt::WidgetOf(main, u"mnuFile"));
  QMenuBar& bar = *window.findChild<QMenuBar*>();
  ASSERT_TRUE(MoveTo(bar, bar.actionGeometry(menu.menuAction()).center()));
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(WaitForEditor(mode));
  EXPECT_FALSE(menu.isVisible());
  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return mode.editor() == nullptr; }, kWaitMs));
  ASSERT_TRUE(Xdotool({"keydown", "ctrl"}));
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(Xdotool({"keyup", "ctrl"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, kWaitMs));
  QAction& quit = *forms::qt::ActionOf(main, u"mnuQuit");
  ASSERT_TRUE(MoveTo(menu, menu.actionGeometry(&quit).center()));
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(WaitForEditor(mode));
  ASSERT_TRUE(Xdotool({"key", "ctrl+a"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "&Close"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return quit.text() == "&Close"; }, kWaitMs));
  EXPECT_EQ(held(u"mnuQuit"), "&Close");
  EXPECT_TRUE(main.IsLoaded());  // the click edited the entry and quit nothing
  program.End(0);
}

}  // namespace
}  // namespace runtimelang::demo
