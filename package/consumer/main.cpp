// Adopts a window, writes a language file beside it and loads it: fails unless the window
// shows the file's texts. Includes every public header, so that each compiles as C++17.
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <fstream>

#include <runtimelang/clsLang.h>
#include <runtimelang/directory_listing.h>
#include <runtimelang/language_info.h>
#include <runtimelang/message_format.h>
#include <runtimelang/qt/adopted_window.h>
#include <runtimelang/qt/event_trap.h>
#include <runtimelang/qt/language_list.h>
#include <runtimelang/qt/language_watcher.h>
#include <runtimelang/qt/languages.h>
#include <runtimelang/qt/qt_runtime.h>
#include <runtimelang/runtime_error.h>
#include <runtimelang/text.h>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QTemporaryDir directory;
  if (!directory.isValid()) return 1;
  std::ofstream(directory.filePath("German.lng").toStdString())
      << "[frmHello]\r\nCaption=Hallo\r\nlblGreeting=Guten Tag!\r\n";

  QWidget window;
  window.setObjectName("frmHello");
  window.setWindowTitle("Hello");
  QLabel greeting("Good day!", &window);
  greeting.setObjectName("lblGreeting");

  runtimelang::forms::qt::QtRuntime runtime(u"consumer", directory.path().toStdU16String());
  runtimelang::forms::qt::AdoptedWindow adopted(window);
  runtimelang::engine::clsLang lang(runtime);
  lang.AddForm(adopted);
  lang.LoadLang(u"German.lng");

  const bool shown = window.windowTitle() == "Hallo" && greeting.text() == "Guten Tag!";
  std::printf("%s: %s\n", shown ? "ok" : "FAILED", qPrintable(greeting.text()));
  return shown ? 0 : 1;
}
