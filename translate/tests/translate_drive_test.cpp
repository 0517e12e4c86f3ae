// Translate mode driven as a translator drives it, on a virtual X display with real
// pointer and key events from xdotool: hover, click, type, accept; the language file
// changes and the window shows it. The test starts itself again under xvfb-run; it
// skips, saying why, where xvfb-run or xdotool is missing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "forms/qt/qt_text.h"
#include "planner_windows.h"
#include "testing/scratch_directory.h"
#include <runtimelang/lang_entries.h>
#include <runtimelang/qt/translate_mode.h>

namespace runtimelang::translate {
namespace {

constexpr const char* kOnDisplay = "TRANSLATE_DRIVE_ON_DISPLAY";
constexpr int kWaitMs = 10000;  // generous: the machine may be busy
std::string program_path;       // this test program, to start again on the display

// Runs xdotool with `arguments`; false when it fails.
bool Xdotool(const QStringList& arguments) {
  return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool MoveTo(QPoint global) {
  return Xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
}

QLabel* Info() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "translateInfo") return qobject_cast<QLabel*>(widget);
  }
  return nullptr;
}

TEST(TranslateDrive, OnAVirtualDisplay) {
  for (const char* tool : {"xvfb-run", "xdotool", "xauth"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool, xauth)";
    }
  }
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kOnDisplay, "1");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.remove("WAYLAND_DISPLAY");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start("xvfb-run",
              {"-a", "-s", "-screen 0 1280x800x24", QString::fromStdString(program_path),
               "--gtest_filter=TranslateDriveOnDisplay.*"});
  ASSERT_TRUE(child.waitForFinished(120000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// Run only by the test above, on the display it starts.
TEST(TranslateDriveOnDisplay, HoverClickTypeAccept) {
  ASSERT_NE(std::getenv(kOnDisplay), nullptr);
  runtimelang::testing::ScratchDirectory scratch;
  testing::PlannerWindows windows(scratch.path());
  TranslateMode mode(windows.lang, [&] { windows.lang.LoadLang(u"German.lng"); });
  windows.lang.LoadLang(u"German.lng");
  windows.main.move(20, 20);
  windows.main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.main));
  auto* file = mode.panel().findChild<QLabel*>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->text().endsWith("German.lng"); }, kWaitMs));

  // Hover: the entry shows beside the pointer.
  QPushButton& button = *windows.ui.btnStart;
  ASSERT_TRUE(MoveTo(button.mapToGlobal(button.rect().center())));
  const auto shows = [](const char* text) {
    return Info() != nullptr && Info()->isVisible() && Info()->text().contains(text);
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return shows("btnStart") && shows("Jetzt starten"); }, kWaitMs))
      << (Info() != nullptr ? Info()->text().toStdString() : "no information shown");

  // Click, type, accept.
  QSignalSpy clicked(&button, &QPushButton::clicked);
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return mode.editor() != nullptr && mode.editor()->isVisible(); }, kWaitMs));
  QTest::qWait(200);  // the editor takes the keyboard once it is mapped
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
  ASSERT_TRUE(MoveTo(tabs.mapToGlobal(tabs.tabRect(2).center())));
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return mode.editor() != nullptr && mode.editor()->isVisible(); }, kWaitMs));
  QTest::qWait(200);
  ASSERT_TRUE(Xdotool({"key", "ctrl+a"}));
  ASSERT_TRUE(Xdotool({"type", "--delay", "30", "Einstellungen"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return windows.ui.tabs->tabText(2) == "Einstellungen"; }, kWaitMs));
  EXPECT_EQ(windows.ui.tabs->currentIndex(), 0);
}

}  // namespace
}  // namespace runtimelang::translate

int main(int argc, char** argv) {
  runtimelang::translate::program_path = argv[0];
  ::testing::InitGoogleTest(&argc, argv);
  if (std::getenv(runtimelang::translate::kOnDisplay) == nullptr) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
