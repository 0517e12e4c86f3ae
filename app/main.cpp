// The demonstration program: the main window is its start-up object, and the program
// ends when no window is loaded any more. With --watch, the language in use follows its
// file: a translator's every save shows on the windows.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/frmMain.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "runtime-lang-demo: no display; run it under X, e.g. "
                 "xvfb-run -s '-screen 0 1024x768x24' %s\n",
                 argv[0]);
    return 1;
  }
  QApplication application(argc, argv);  // takes Qt's own options away
  bool watch = false;
  for (const QString& argument : application.arguments().mid(1)) {
    if (argument == QLatin1String("--watch")) {
      watch = true;
    } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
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
    program.Get<runtimelang::demo::frmMain>().SetFollower(watched.get());
  }
  return program.Run<runtimelang::demo::frmMain>();
}
