#pragma once
// Backup Planner: a Qt Widgets program whose windows come from Qt Designer (.ui files)
// and carry plain texts, no tr(). The language engine adopts them as they are, fills
// the Language menu with the .lng files beside the program, writes a template of what
// the windows show, and follows the current language file: a translator who saves it
// sees the windows change.

#include <QDialog>
#include <QMainWindow>
#include <memory>

#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>
#include <runtimelang/qt/event_trap.h>
#include <runtimelang/qt/language_list.h>
#include <runtimelang/qt/language_watcher.h>
#include <runtimelang/qt/qt_runtime.h>

namespace Ui {
class MainWindow;
class AboutDialog;
}  // namespace Ui

namespace planner {

using runtimelang::forms::Text;

class Planner {
 public:
  /// The program's windows, translated into `language` (a file name relative to
  /// `appPath`, the directory that holds the language files).
  Planner(const Text& appPath, const Text& language);
  ~Planner();

  QMainWindow& mainWindow() { return mainWindow_; }
  QDialog& aboutDialog() { return aboutDialog_; }
  Ui::MainWindow& ui() { return *ui_; }
  runtimelang::engine::clsLang& lang() { return lang_; }
  runtimelang::forms::qt::LanguageWatcher& watcher() { return watcher_; }

  /// Writes a template of every window into `fileName` (relative to the program's
  /// directory), after asking for the language's and the translator's names.
  void SaveTemplate(const Text& fileName);

 private:
  void actionSaveTemplate_Triggered();
  void actionStart_Triggered();
  void actionAbout_Triggered();
  void Reloaded();
  void FillLanguageMenu();
  void ShowStatus(const Text& stringName);

  QMainWindow mainWindow_;
  std::unique_ptr<Ui::MainWindow> ui_;
  QDialog aboutDialog_;
  std::unique_ptr<Ui::AboutDialog> aboutUi_;

  runtimelang::forms::qt::EventTrap trap_ = runtimelang::forms::qt::ShowErrors();
  runtimelang::forms::qt::QtRuntime runtime_;
  runtimelang::engine::clsLang lang_;
  runtimelang::forms::qt::AdoptedWindow adoptedMain_;
  runtimelang::forms::qt::AdoptedWindow adoptedAbout_;
  runtimelang::forms::qt::LanguageWatcher watcher_;
  runtimelang::forms::qt::MenuList languageMenu_;
};

}  // namespace planner
