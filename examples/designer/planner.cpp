/*
 * Puts the two Designer windows under the language engine and connects their actions to it. Texts
 * that the program shows by itself are looked up by key at the moment of use, so they follow the
 * current language, and the outcomes of saving and reloading end in the status bar.
 */
#include "planner.h"

#include <QApplication>
#include <QInputDialog>
#include <QStatusBar>

#include "ui_about_dialog.h"
#include "ui_main_window.h"

namespace planner {

namespace {

constexpr int kStatusMilliseconds = 4000;

// The controls whose tool tips are translated too, under the key "<name>1".
constexpr const char* kToolTips[] = {"txtSource", "txtTarget",  "txtTime",
                                     "btnStart",  "btnShowLog", "actionStart"};
// Not 0: the key would then be the bare name, which already holds the caption of btnStart,
// btnShowLog and actionStart.
constexpr int kToolTipNumber = 1;

}  // namespace

// The main window is the about dialog's parent but must not delete it, since the dialog is a
// member. Being declared later, it is destroyed first and leaves its parent in time.
Planner::Planner(const QString& languageDir)
    : ui_(std::make_unique<Ui::MainWindow>()),
      aboutDialog_(&mainWindow_),
      aboutUi_(std::make_unique<Ui::AboutDialog>()) {
  ui_->setupUi(&mainWindow_);
  aboutUi_->setupUi(&aboutDialog_);

  // Both windows exist: the face adopts them, the about dialog as a window of its own.
  languages_ = std::make_unique<runtimelang::qt::Languages>(languageDir);
  using Languages = runtimelang::qt::Languages;
  for (const char* name : kToolTips) {
    languages_->addException(name, Languages::Property::ToolTipText, kToolTipNumber);
  }
  languages_->addMenu(*ui_->menuLanguage);
  // Noted before the signal is connected, so that even the first reload of the starting file is
  // recognised as one.
  languageInUse_ = languages_->language();
  QObject::connect(languages_.get(), &Languages::languageChanged,
                   [this](const QString& file) { LanguageChanged(file); });
  QObject::connect(languages_.get(), &Languages::saveFailed,
                   [this](const QString&, const QString& reason) {
                     // The reason follows directly, so the translated text has to end with its own
                     // colon and blank.
                     ShowStatus(languages_->string("TemplateNotSaved") + reason);
                   });

  QObject::connect(ui_->actionSaveTemplate, &QAction::triggered,
                   [this] { actionSaveTemplate_Triggered(); });
  QObject::connect(ui_->actionStart, &QAction::triggered, [this] { actionStart_Triggered(); });
  // The button triggers the action instead of calling the handler, so both take one path.
  QObject::connect(ui_->btnStart, &QPushButton::clicked, ui_->actionStart, &QAction::trigger);
  QObject::connect(ui_->actionAbout, &QAction::triggered, [this] { actionAbout_Triggered(); });
  QObject::connect(ui_->actionQuit, &QAction::triggered, &mainWindow_, &QMainWindow::close);
  QObject::connect(ui_->btnClose, &QPushButton::clicked, &mainWindow_, &QMainWindow::close);
  QObject::connect(aboutUi_->btnOk, &QPushButton::clicked, &aboutDialog_, &QDialog::accept);
}

// Defined here because the header only declares the Ui classes, and unique_ptr needs them complete
// to delete them.
Planner::~Planner() = default;

void Planner::SaveTemplate(const QString& fileName) {
  // Reports success only; a failed write arrives through saveFailed.
  if (languages_->saveTemplate(fileName)) ShowStatus(languages_->string("TemplateSaved"));
}

void Planner::actionSaveTemplate_Triggered() {
  bool ok = false;
  const QString fileName =
      QInputDialog::getText(&mainWindow_, QApplication::applicationName(),
                            languages_->string("TemplatePrompt"), QLineEdit::Normal,
                            "Template.lng", &ok);
  // Cancel and an empty name both end here without a message.
  if (ok && !fileName.isEmpty()) SaveTemplate(fileName);
}

void Planner::actionStart_Triggered() { ShowStatus(languages_->string("CopyStarted")); }

void Planner::actionAbout_Triggered() { aboutDialog_.exec(); }

// The same file again is a translator's save that live reload has applied.
void Planner::LanguageChanged(const QString& file) {
  // Compared before the new name is stored: going from A to B shows nothing, while B again shows
  // the message.
  if (file == languageInUse_) ShowStatus(languages_->string("Reloaded"));
  languageInUse_ = file;
}

void Planner::ShowStatus(const QString& text) {
  mainWindow_.statusBar()->showMessage(text, kStatusMilliseconds);
}

}  // namespace planner
