// Backup Planner: `backup-planner [--language FILE]`, FILE relative to the program's
// directory; without it, the language chosen last, else the user's own, else English.
// RUNTIMELANG_LIVE_RELOAD=1 applies each save of the language file in use at once.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "planner.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Backup Planner");
  QApplication::setOrganizationName("RuntimeLang examples");

  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption language(
      "language", "The language file to start with, relative to the program's directory.", "FILE");
  parser.addOption(language);
  parser.process(application);

  planner::Planner planner;
  QObject::connect(&planner.languages(), &runtimelang::qt::Languages::loadFailed,
                   [](const QString& file, const QString& reason) {
                     std::fprintf(stderr, "backup-planner: %s: %s\n", qPrintable(file),
                                  qPrintable(reason));
                   });
  if (parser.isSet(language) && !planner.languages().load(parser.value(language))) return 2;
  planner.mainWindow().show();
  return QApplication::exec();
}
