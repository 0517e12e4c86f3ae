// Draws the main window in one language into a PNG file, offscreen:
//   planner_screenshot <language directory> <language file> <picture.png>

#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "planner.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc != 4) {
    std::fputs("usage: planner_screenshot <language directory> <language file> <picture.png>\n",
               stderr);
    return 2;
  }
  planner::Planner planner(QString::fromLocal8Bit(argv[1]));
  if (!planner.languages().load(QString::fromLocal8Bit(argv[2]))) return 1;
  planner.mainWindow().show();
  QApplication::processEvents();
  return planner.mainWindow().grab().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
