// Runs every test class of the Qt face in one QApplication; each test's settings are
// kept apart from the user's (QStandardPaths' test mode).

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include "qt/tests/face_tests.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("RuntimeLangTests"));
  QCoreApplication::setApplicationName(QStringLiteral("qt_face_tests"));
  QStandardPaths::setTestModeEnabled(true);
  int failed = 0;
  for (QObject* test : runtimelang::qt::testing::FaceTests()) {
    failed += QTest::qExec(test, argc, argv);
    delete test;
  }
  return failed == 0 ? 0 : 1;
}
