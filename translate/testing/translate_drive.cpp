/*
 * Lets a test program start itself again under xvfb-run and steer its own windows there with
 * xdotool. The outer run checks the child's exit code and output; an environment variable tells
 * the child which run it is, and main then creates the QApplication the steps need.
 */
#include "translate/testing/translate_drive.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <string>

namespace runtimelang::translate::testing {
namespace {

constexpr const char* kOnDisplay = "RUNTIMELANG_DRIVE_ON_DISPLAY";
// Set in main before the tests run, as RunOnVirtualDisplay starts the child from it.
std::string program_path;  // this test program, to start again on the display

}  // namespace

void RunOnVirtualDisplay(const char* on_display) {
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
               QStringLiteral("--gtest_filter=%1.*").arg(on_display)});
  ASSERT_TRUE(child.waitForFinished(120000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  // The exit code alone is not enough: googletest also returns 0 when the test was skipped or the
  // filter matched none.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

bool OnVirtualDisplay() { return std::getenv(kOnDisplay) != nullptr; }

bool Xdotool(const QStringList& arguments) {
  // QProcess::execute blocks until xdotool ends and gives a negative value when it cannot start or
  // crashes, so that counts as failure too.
  return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool MoveTo(const QWidget& widget, QPoint local) {
  const QPoint global = widget.mapToGlobal(local);
  return Xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
}

bool WaitForEditor(TranslateMode& mode) {
  // Asks for the editor anew at each poll, because it may not exist yet when the wait begins.
  if (!QTest::qWaitFor([&] { return mode.editor() != nullptr && mode.editor()->isVisible(); },
                       kWaitMs)) {
    return false;
  }
  QTest::qWait(200);  // the editor takes the keyboard once it is mapped
  return true;
}

QLabel* Info() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "translateInfo") return qobject_cast<QLabel*>(widget);
  }
  return nullptr;
}

}  // namespace runtimelang::translate::testing

// The outer run needs no display; the run on the display needs its application.
int main(int argc, char** argv) {
  runtimelang::translate::testing::program_path = argv[0];
  ::testing::InitGoogleTest(&argc, argv);
  if (!runtimelang::translate::testing::OnVirtualDisplay()) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
