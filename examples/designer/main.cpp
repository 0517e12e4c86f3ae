// Backup Planner: `backup-planner [--language FILE]`, FILE relative to the program's
// directory (English.lng unless given).

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include "planner.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Backup Planner");

  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption language(
      "language", "The language file to start with, relative to the program's directory.",
      "FILE", "English.lng");
  parser.addOption(language);
  parser.process(application);

  const QString appPath = QDir::toNativeSeparators(QApplication::applicationDirPath());
  planner::Planner planner(appPath.toStdU16String(), parser.value(language).toStdU16String());
  planner.mainWindow().show();
  return QApplication::exec();
}
