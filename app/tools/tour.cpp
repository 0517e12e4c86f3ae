// The demonstration program at work, without a display: it starts in Russian, writes a
// template as a user does with "Создать", and switches to English with "Тестировать",
// keeping pictures of what the windows show on the way. The directory given on the
// command line is the program's directory for the tour: the shipped languages are
// copied into it, and the template and the pictures are written beside them. Prints
// the path of every file it writes. It draws on Qt's offscreen platform unless told
// otherwise (./run runs it when there is no display; scripts/screenshots takes the
// windows' pictures from it).

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <cstdio>

#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/tools/box_answers.h"
#include "forms/qt/qt_text.h"
#include "windows/qt/qt_toolkit.h"
#include "windows/qt/testing/qt_widget_lookup.h"

namespace {

using runtimelang::forms::Window;
using runtimelang::forms::qt::DialogOf;
using runtimelang::forms::qt::WidgetOf;

constexpr const char* kTemplate = "template.lng";

QtMessageHandler standard_handler = nullptr;

// The offscreen platform tells of every window operation it lacks (raise, size hints).
void QuietAboutThePlatform(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (!message.startsWith(QStringLiteral("This plugin does not support"))) {
    standard_handler(type, context, message);
  }
}

bool Written(const QString& path) {
  std::printf("%s\n", qPrintable(QDir::cleanPath(path)));
  return true;
}

bool Failed(const QString& what) {
  std::fprintf(stderr, "tour: %s\n", qPrintable(what));
  return false;
}

bool Save(QWidget* widget, const QDir& directory, const QString& name) {
  QApplication::processEvents();
  const QString path = directory.filePath(name);
  return widget->grab().save(path) ? Written(path) : Failed("cannot write " + path);
}

bool SaveWindow(Window& window, const QDir& directory, const QString& name) {
  return Save(DialogOf(window), directory, name);
}

// The File menu as it drops down, with its separator.
bool SaveFileMenu(Window& main, const QDir& directory, const QString& name) {
  auto* menu = static_cast<QMenu*>(WidgetOf(main, u"mnuFile"));
  menu->popup(DialogOf(main)->mapToGlobal(QPoint(0, 0)));
  const bool saved = Save(menu, directory, name);
  menu->hide();
  return saved;
}

// The languages the program ships, from beside the built program into `directory`.
bool CopyLanguages(const QDir& shipped, const QDir& directory) {
  const QStringList languages = shipped.entryList({"*.lng"}, QDir::Files);
  if (languages.isEmpty()) return Failed("no language files in " + shipped.path());
  for (const QString& name : languages) {
    QFile::remove(directory.filePath(name));
    if (!QFile::copy(shipped.filePath(name), directory.filePath(name))) {
      return Failed("cannot copy " + name + " into " + directory.path());
    }
  }
  return true;
}

void Click(Window& window, const char16_t* button) {
  static_cast<QPushButton*>(WidgetOf(window, button))->click();
}

}  // namespace

int main(int argc, char** argv) {
  standard_handler = qInstallMessageHandler(QuietAboutThePlatform);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // A blinking caret would be in the pictures or not by the clock: keep it steady.
  QApplication::setCursorFlashTime(0);
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo-tour DIRECTORY\n");
    return 2;
  }
  const QDir directory(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(directory.path())) {
    Failed("cannot make " + directory.path());
    return 1;
  }
  if (!CopyLanguages(QDir(QStringLiteral(LANG_PROGRAM_DIR)), directory)) return 1;
  QFile::remove(directory.filePath(kTemplate));

  runtimelang::forms::qt::QtToolkit toolkit(
      u"Language demo", runtimelang::forms::qt::FromQString(directory.absolutePath()));
  runtimelang::forms::Program program(toolkit);
  auto& main = program.Get<runtimelang::demo::frmMain>();
  auto& about = program.Get<runtimelang::demo::frmAbout>();

  bool ok = true;
  main.Show();
  ok &= SaveWindow(main, directory, "main-window-ru.png");
  ok &= SaveFileMenu(main, directory, "file-menu-ru.png");
  about.Show();
  ok &= SaveWindow(about, directory, "about-window-ru.png");

  // "Создать": the file's name, then the engine's questions for the language's name
  // and its translator, who is left as offered.
  runtimelang::demo::tour::BoxAnswers answers;
  answers.Type(kTemplate).Type("Template").Accept();
  Click(main, u"Command1");
  if (!answers.AllAnswered()) ok = Failed("\"Создать\" did not ask as expected");
  ok &= QFile::exists(directory.filePath(kTemplate)) ? Written(directory.filePath(kTemplate))
                                                     : Failed("no template was written");

  auto* languages = static_cast<QComboBox*>(WidgetOf(main, u"cmbLang"));
  languages->setCurrentIndex(languages->findText("English.lng"));
  Click(main, u"Command2");
  ok &= SaveWindow(main, directory, "main-window-en.png");
  ok &= SaveFileMenu(main, directory, "file-menu-en.png");
  about.Show();
  ok &= SaveWindow(about, directory, "about-window-en.png");
  return ok ? 0 : 1;
}
