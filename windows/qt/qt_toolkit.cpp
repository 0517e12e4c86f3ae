#include "windows/qt/qt_toolkit.h"

#include <QApplication>

#include "windows/qt/form_dialog.h"

namespace runtimelang::forms::qt {

QtToolkit::QtToolkit(Text title, Text app_path) : runtime_(std::move(title), std::move(app_path)) {
  // The program ends when no window is loaded, not when none is visible: at start-up
  // the about window is loaded while nothing is shown yet.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtToolkit::~QtToolkit() {
  // Windows unloaded last are freed here rather than by an event loop that has ended.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WindowHost& QtToolkit::Build(Window& window) { return *new FormDialog(window); }

int QtToolkit::Exec() {
  running_ = true;
  const int exit_code = QApplication::exec();
  running_ = false;
  return exit_code;
}

// Outside Exec there is no loop to end, and an exit request would stay pending: every
// later modal box would return at once.
void QtToolkit::Quit(int exit_code) {
  if (running_) QCoreApplication::exit(exit_code);
}

}  // namespace runtimelang::forms::qt
