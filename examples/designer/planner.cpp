#include "planner.h"

#include <QStatusBar>

#include "ui_about_dialog.h"
#include "ui_main_window.h"

namespace planner {

namespace {

constexpr int kStatusMilliseconds = 4000;

// The controls whose tool tips are translated too, under the key "<name>1".
constexpr const char16_t* kToolTips[] = {u"txtSource", u"txtTarget",  u"txtTime",
                                         u"btnStart",  u"btnShowLog", u"actionStart"};
constexpr std::int32_t kToolTipNumber = 1;

// Builds `window` from its .ui file; answers it, to be adopted.
template <typename Form, typename Window>
Window& SetUp(Form& form, Window& window) {
  form.setupUi(&window);
  return window;
}

}  // namespace

Planner::Planner(const Text& appPath, const Text& language)
    : ui_(std::make_unique<Ui::MainWindow>()),
      aboutDialog_(&mainWindow_),
      aboutUi_(std::make_unique<Ui::AboutDialog>()),
      runtime_(u"Backup Planner", appPath),
      lang_(runtime_),
      adoptedMain_(SetUp(*ui_, mainWindow_)),
      adoptedAbout_(SetUp(*aboutUi_, aboutDialog_)),
      watcher_(runtime_, [this](const Text& file) { lang_.LoadLang(file); }),
      languageMenu_(*ui_->menuLanguage, [this](const Text& file) { watcher_.LoadLang(file); }) {
  // The about dialog is a window of its own below the main window: adopted on its own.
  lang_.AddForm(adoptedMain_);
  lang_.AddForm(adoptedAbout_);
  for (const char16_t* name : kToolTips) {
    lang_.AddException(name, lang_.exToolTipText, kToolTipNumber);
  }

  // An error of the engine's must not leave a Qt slot: it is shown, and the program goes on.
  QObject::connect(ui_->actionSaveTemplate, &QAction::triggered,
                   [this] { trap_([this] { actionSaveTemplate_Triggered(); }); });
  QObject::connect(ui_->actionStart, &QAction::triggered, [this] { actionStart_Triggered(); });
  QObject::connect(ui_->btnStart, &QPushButton::clicked, ui_->actionStart, &QAction::trigger);
  QObject::connect(ui_->actionAbout, &QAction::triggered, [this] { actionAbout_Triggered(); });
  QObject::connect(ui_->actionQuit, &QAction::triggered, &mainWindow_, &QMainWindow::close);
  QObject::connect(ui_->btnClose, &QPushButton::clicked, &mainWindow_, &QMainWindow::close);
  QObject::connect(aboutUi_->btnOk, &QPushButton::clicked, &aboutDialog_, &QDialog::accept);
  watcher_.SetReloaded([this] { Reloaded(); });

  watcher_.LoadLang(language);
  FillLanguageMenu();
}

Planner::~Planner() = default;

void Planner::SaveTemplate(const Text& fileName) {
  lang_.SaveLang(fileName);
  watcher_.Saved(fileName);
  FillLanguageMenu();  // a new template is a language to choose
  ShowStatus(u"TemplateSaved");
}

void Planner::FillLanguageMenu() {
  ui_->menuLanguage->clear();
  lang_.FillLangList(languageMenu_, u"", u"*.lng", false);
  languageMenu_.SetChecked(watcher_.LangFileName());
}

void Planner::actionSaveTemplate_Triggered() {
  const auto fileName =
      runtime_.InputBox(lang_.LoadString(u"TemplatePrompt"), std::nullopt, u"Template.lng");
  if (fileName && !fileName->empty()) SaveTemplate(*fileName);
}

void Planner::actionStart_Triggered() { ShowStatus(u"CopyStarted"); }

void Planner::actionAbout_Triggered() { aboutDialog_.exec(); }

void Planner::Reloaded() { ShowStatus(u"Reloaded"); }

// Messages of the program's own come from the language's free texts.
void Planner::ShowStatus(const Text& stringName) {
  mainWindow_.statusBar()->showMessage(QString::fromStdU16String(lang_.LoadString(stringName)),
                                       kStatusMilliseconds);
}

}  // namespace planner
