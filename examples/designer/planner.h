#pragma once
// Backup Planner: a Qt Widgets program whose windows come from Qt Designer (.ui files)
// and carry plain texts, no tr(). The language engine's Qt face adopts them as they
// are, lists the languages beside the program in the Language menu, writes a template
// of what the windows show, and, under live reload, follows the language file in use:
// a translator who saves it sees the windows change.

#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <memory>

#include <runtimelang/qt/languages.h>

namespace Ui {
class MainWindow;
class AboutDialog;
}  // namespace Ui

namespace planner {

class Planner {
 public:
  /// The program's windows, in the language chosen at start (the last one chosen, else
  /// the user's own, else the designed English texts). `languageDir` holds the language
  /// files: the program's directory when empty.
  explicit Planner(const QString& languageDir = QString());
  ~Planner();

  QMainWindow& mainWindow() { return mainWindow_; }
  QDialog& aboutDialog() { return aboutDialog_; }
  Ui::MainWindow& ui() { return *ui_; }
  runtimelang::qt::Languages& languages() { return *languages_; }

  /// Writes a template of every window into `fileName` (relative to the language
  /// directory), after asking for the language's and the translator's names; the status
  /// line tells whether it was written.
  void SaveTemplate(const QString& fileName);

 private:
  void actionSaveTemplate_Triggered();
  void actionStart_Triggered();
  void actionAbout_Triggered();
  void LanguageChanged(const QString& file);
  void ShowStatus(const QString& text);

  QMainWindow mainWindow_;
  std::unique_ptr<Ui::MainWindow> ui_;
  QDialog aboutDialog_;
  std::unique_ptr<Ui::AboutDialog> aboutUi_;
  std::unique_ptr<runtimelang::qt::Languages> languages_;  // after the windows it adopts
  QString languageInUse_;
};

}  // namespace planner
