// The demonstration program: the main window is its start-up object, and the program
// ends when no window is loaded any more.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/frmMain.h"
#include "forms/qt/qt_toolkit.h"

namespace {

// Without a display Qt would stop with a trace of its platform plugins.
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "runtime-lang-demo: no display; run it under X, e.g. "
                 "xvfb-run -s '-screen 0 1024x768x24' %s\n",
                 argv[0]);
    return 1;
  }
  QApplication application(argc, argv);
  runtimelang::forms::qt::QtToolkit toolkit(u"Language demo");
  runtimelang::forms::Program program(toolkit);
  return program.Run<runtimelang::demo::frmMain>();
}
