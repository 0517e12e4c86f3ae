// Draws translate mode on the designer example's main window for the README, on Qt's
// offscreen platform: the entry under the pointer, the editor open on a button with a
// second line typed, and the panel with the window's progress beside it.
//   translate_screenshot PICTURE.png

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "planner_windows.h"
#include <runtimelang/qt/translate_mode.h>

namespace {

// The windows on the screen one over another, as a display would show them.
QImage Screen(const QList<QWidget*>& windows) {
  QRect area;
  for (const QWidget* window : windows) area |= window->frameGeometry();
  area.adjust(-12, -12, 12, 12);
  QImage image(area.size(), QImage::Format_RGB32);
  image.fill(QColor(0x4a, 0x55, 0x68));
  QPainter painter(&image);
  for (QWidget* window : windows) {
    painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
  }
  return image;
}

// The shipped German translation with one entry gone and one left as the template has it.
void MakeUnfinished(const std::filesystem::path& file) {
  std::stringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  std::string text = bytes.str();
  const auto drop = [&](const std::string& start, const std::string& line) {
    const std::size_t at = text.find("\r\n" + start);
    const std::size_t end = text.find("\r\n", at + 2);
    if (at != std::string::npos) text.replace(at, end - at, line);
  };
  drop("lblNote=", "");
  drop("chkVerify=", "\r\nchkVerify=&Verify after copying");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: translate_screenshot PICTURE.png\n", stderr);
    return 2;
  }
  QTemporaryDir directory;
  runtimelang::translate::testing::PlannerWindows windows(directory.path().toStdString());
  MakeUnfinished(std::filesystem::path(directory.path().toStdString()) / "German.lng");
  runtimelang::translate::TranslateMode mode(windows.lang,
                                             [&] { windows.lang.LoadLang(u"German.lng"); });
  windows.lang.LoadLang(u"German.lng");
  windows.main.move(12, 12);
  windows.main.show();
  QTest::qWait(700);  // the panel follows the language in use
  mode.panel().move(windows.main.frameGeometry().right() + 16, 12);
  mode.panel().resize(560, windows.main.height());

  // The translator breaks the line with Shift+Enter: the field grows with it.
  mode.Edit(*windows.ui.btnStart);
  auto* text = mode.editor()->findChild<QPlainTextEdit*>("translateText");
  text->setPlainText("&Jetzt starten");
  text->moveCursor(QTextCursor::End);
  QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(text, "(alle Ordner)");
  QTest::qWait(50);
  QTest::mouseMove(windows.ui.chkHidden, QPoint(40, 8));
  QTest::qWait(50);

  QList<QWidget*> shown{&windows.main, &mode.panel()};
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && !shown.contains(window)) shown.append(window);
  }
  if (!Screen(shown).save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "translate_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
