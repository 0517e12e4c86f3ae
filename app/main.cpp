// The demonstration program: the main window is its start-up object, and the program
// ends when no window is loaded any more. With --watch, the language in use follows its
// file: a translator's every save shows on the windows. RUNTIMELANG_TRANSLATE=1 starts
// translate mode over the windows.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/frmMain.h"
#include "app/translated_windows.h"
#include "app/watched_language.h"
#include "windows/qt/qt_toolkit.h"

namespace {

// Without a display Qt would stop with a trace of its platform plugins.
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

constexpr const char* kUsage =
    "usage: runtime-lang-demo [--watch]\n"
    "  --watch  apply the language in use again whenever its file is saved\n";

// While the application connects to its display, a failure is Qt's fatal message,
// which would abort the program: it ends it with status 1 instead.
void EndOnFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
  std::fprintf(stderr, "runtime-lang-demo: %s\n", qPrintable(message));
  if (type == QtFatalMsg) {
    std::fputs("runtime-lang-demo: the display cannot be reached\n", stderr);
    std::_Exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Help needs no display; other options are read once Qt has taken its own away.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "runtime-lang-demo: no display; run it under X, e.g. "
                 "xvfb-run -s '-screen 0 1024x768x24' %s\n",
                 argv[0]);
    return 1;
  }
  const QtMessageHandler handler = qInstallMessageHandler(EndOnFatal);
  QApplication application(argc, argv);  // takes Qt's own options away
  qInstallMessageHandler(handler);
  bool watch = false;
  for (const QString& argument : application.arguments().mid(1)) {
    if (argument == QLatin1String("--watch")) {
      watch = true;
    } else {
      std::fprintf(stderr, "runtime-lang-demo: unknown option %s\n%s", qPrintable(argument),
                   kUsage);
      return 2;
    }
  }

  runtimelang::forms::qt::QtToolkit toolkit(u"Language demo");
  runtimelang::forms::Program program(toolkit);
  // Made after the program, so it is gone before the windows and their engine are.
  std::unique_ptr<runtimelang::demo::WatchedLanguage> watched;
  if (watch) {
    watched = std::make_unique<runtimelang::demo::WatchedLanguage>(program);
    program.Get<runtimelang::demo::frmMain>().AddFollower(*watched);
  }
  std::unique_ptr<runtimelang::demo::TranslatedWindows> translated;
  if (runtimelang::translate::TranslateMode::Requested()) {
    translated = std::make_unique<runtimelang::demo::TranslatedWindows>(program);
    program.Get<runtimelang::demo::frmMain>().AddFollower(*translated);
  }
  return program.Run<runtimelang::demo::frmMain>();
}
