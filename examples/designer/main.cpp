// Backup Planner: `backup-planner [--language FILE]`, FILE relative to the program's
// directory (English.lng unless given).

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "planner.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Backup Planner");

  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption language(
      "language", "The language file to start with, relative to the program's directory.", "FILE",
      "English.lng");
  parser.addOption(language);
  parser.process(application);

  const QString appPath = QApplication::applicationDirPath();
  const QString file = parser.value(language);
  if (!QFileInfo(QDir(appPath).filePath(file)).isFile()) {
    std::fprintf(stderr, "backup-planner: %s: no such language file in %s\n", qPrintable(file),
                 qPrintable(QDir::toNativeSeparators(appPath)));
    return 2;
  }
  planner::Planner planner(appPath.toStdU16String(), file.toStdU16String());
  planner.mainWindow().show();
  return QApplication::exec();
}
