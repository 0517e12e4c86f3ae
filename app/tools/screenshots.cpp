// Writes pictures of both windows, in Russian and in English, into the directory given
// on the command line: what a user sees after start-up and after testing English.lng.
// Run it offscreen (scripts/screenshots does).

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <cstdio>

#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "forms/qt/qt_text.h"
#include "forms/qt/qt_toolkit.h"
#include "forms/qt/testing/qt_widget_lookup.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform tells of every window operation it lacks (raise, size hints).
void QuietAboutThePlatform(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (!message.startsWith(QStringLiteral("This plugin does not support"))) {
    standardHandler(type, context, message);
  }
}

bool Save(runtimelang::forms::Window& window, const QDir& directory, const QString& name) {
  QDialog* dialog = runtimelang::forms::qt::DialogOf(window);
  QApplication::processEvents();
  const QString path = directory.filePath(name);
  if (dialog->grab().save(path)) {
    std::printf("%s\n", qPrintable(path));
    return true;
  }
  std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  standardHandler = qInstallMessageHandler(QuietAboutThePlatform);
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshots DIRECTORY\n");
    return 2;
  }
  const QDir directory(QString::fromLocal8Bit(argv[1]));
  runtimelang::forms::qt::QtToolkit toolkit(u"Language demo",
                                            runtimelang::text::FromUtf8(LANG_PROGRAM_DIR));
  runtimelang::forms::Program program(toolkit);
  auto& main = program.Get<runtimelang::demo::frmMain>();
  auto& about = program.Get<runtimelang::demo::frmAbout>();

  bool ok = true;
  main.Show();
  ok &= Save(main, directory, "main-window-ru.png");
  about.Show();
  ok &= Save(about, directory, "about-window-ru.png");

  auto* languages = static_cast<QComboBox*>(runtimelang::forms::qt::WidgetOf(main, u"cmbLang"));
  languages->setCurrentIndex(languages->findText("English.lng"));
  static_cast<QPushButton*>(runtimelang::forms::qt::WidgetOf(main, u"Command2"))->click();
  ok &= Save(main, directory, "main-window-en.png");
  ok &= Save(about, directory, "about-window-en.png");
  return ok ? 0 : 1;
}
