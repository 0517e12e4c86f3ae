// The main of the GUI tests: real widgets on Qt's offscreen platform at a scale of 1,
// so that sizes are the layout's pixels, whatever the machine's display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

QtMessageHandler standard_handler = nullptr;

// The offscreen platform tells of every window operation it lacks (raise, size hints).
void QuietAboutThePlatform(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  standard_handler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QT_SCALE_FACTOR", "1", 1);
  // Qt wants a private runtime directory and warns without one.
  QTemporaryDir runtime_dir(QDir::tempPath() + "/gui-tests-XXXXXX");
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg == nullptr || *xdg == '\0') {
    QFile::setPermissions(runtime_dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", qPrintable(runtime_dir.path()), 1);
  }
  standard_handler = qInstallMessageHandler(QuietAboutThePlatform);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
