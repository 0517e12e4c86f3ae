/*
 * Joins window adoption, the list of files, the engine and the template's questions behind
 * Languages, whose State holds them. A load runs through State::Apply: check the file, let the
 * engine apply it, note it as the one in use, then signal. The runtime's failure callbacks only
 * fill lists; Apply, Adopt and Save clear the lists they read, call the engine and turn what was
 * collected into signals. Construction adopts the existing windows before it picks a start-up
 * language, and an event filter on the application adopts later ones as they are shown. The
 * application object must exist first and outlive a Languages.
 */
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "forms/qt/qt_text.h"
#include "qt/adopted_windows.h"
#include "qt/language_catalogue.h"
#include "qt/language_choosers.h"
#include "qt/questions_runtime.h"
#include "qt/startup_language.h"
#include "qt/windows_to_adopt.h"
#include <runtimelang/message_format.h>
#include <runtimelang/qt/language_watcher.h>
#include <runtimelang/qt/languages.h>
#include <runtimelang/qt/qt_runtime.h>
#include <runtimelang/qt/translate_mode.h>
#include <runtimelang/runtime_error.h>

namespace runtimelang::qt {
namespace {

using forms::qt::FromQString;
using forms::qt::ToQString;

constexpr char kChosenKey[] = "RuntimeLang/language";
constexpr char kLiveReloadVariable[] = "RUNTIMELANG_LIVE_RELOAD";
constexpr char kLanguageVariable[] = "RUNTIMELANG_LANGUAGE";

// Whole numbers, numbers with a fraction and texts, as ICU's plurals and formats tell them.
messages::ArgumentValue ArgumentValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return static_cast<std::int64_t>(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
      return static_cast<std::int64_t>(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return value.toDouble();
    default:
      // Other types take this path as well: a bool becomes the text "true" or "false".
      return FromQString(value.toString());
  }
}

// One report of the runtime. The signals pass on `reason` together with the file that was asked
// for, not with `file`.
struct Failure {
  QString file;
  QString reason;
};

// Why `path` cannot be applied; none when it can be read.
std::optional<QString> Unreadable(const QString& path) {
  // isFile is false for a directory too, so a folder named like a language file is refused here.
  if (!QFileInfo(path).isFile()) return QStringLiteral("no such language file");
  QFile file(path);
  // Opening is the real test of the permissions; the file closes again when the function returns.
  if (!file.open(QIODevice::ReadOnly)) return "cannot be read: " + file.errorString();
  return std::nullopt;
}

}  // namespace

// What the face holds; its fields are the face's own.
class Languages::State {
 public:
  // The fields are initialised in the order of their declaration, and each step uses earlier ones:
  // `runtime` needs `directory`, `questions` needs `runtime`, `windows` needs `questions`. Moving
  // a field changes that order, whatever this list says.
  State(Languages& languages, const QString& folder)
      : face(languages),
        directory(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder),
        runtime(FromQString(QCoreApplication::applicationName()), FromQString(directory)),
        questions(runtime),
        windows(questions),
        catalogue(directory, [this] { emit face.availableChanged(); }) {
    // The callbacks run in the midst of an engine call, so they only collect. Whether a failure
    // means refused or partly done is decided once that call has returned.
    runtime.SetLoadFailed([this](const forms::Text& file, const forms::Text& reason) {
      load_failures.push_back({ToQString(file), ToQString(reason)});
    });
    runtime.SetWriteFailed([this](const forms::Text& file, const forms::Text& reason) {
      write_failures.push_back({ToQString(file), ToQString(reason)});
    });
    runtime.SetKeyCollided([this](const forms::Text& file, const forms::Text& reason) {
      collisions.push_back({ToQString(file), ToQString(reason)});
    });
  }

  // Applies `file` to every window; `remember` keeps it as the user's choice.
  bool Apply(const QString& file, bool remember) {
    // Checked before the engine is called, so a missing file leaves the windows and the language
    // in use untouched.
    if (const std::optional<QString> why = Unreadable(Path(file))) {
      emit face.loadFailed(file, *why);
      return false;
    }
    load_failures.clear();
    collisions.clear();
    std::vector<QString> not_all;  // applied, but not all of it
    try {
      windows.lang().LoadLang(FromQString(file));
    } catch (const forms::RuntimeError& error) {
      not_all.push_back(QString::fromStdString(error.what()));
    }
    // An exception puts its text into not_all and so skips this branch: the file then counts as
    // applied in part, and becomes the one in use.
    if (not_all.empty() && !load_failures.empty()) {  // refused: no window changed
      emit face.loadFailed(file, load_failures.front().reason);
      return false;
    }
    // Set before the signal goes out, so a slot on languageChanged that asks for language() or
    // languageName() gets the new values.
    InUse(file);
    if (remember) QSettings().setValue(kChosenKey, file);
    emit face.languageChanged(file);
    for (const Failure& collision : collisions) not_all.push_back(collision.reason);
    for (const QString& reason : not_all) emit face.loadFailed(file, reason);
    // False does not mean that nothing changed. With one shared key the language is in use,
    // languageChanged and loadFailed have both been sent, and the result is still false.
    return not_all.empty();
  }

  void Adopt(QWidget& window) {
    // Show events come again after each hide; without this test a window would be added and
    // connected again each time.
    if (windows.Has(&window)) return;
    RemoveWhenDestroyed(window);
    load_failures.clear();
    collisions.clear();
    try {
      // `current` is empty until a first language is applied; a window adopted then keeps its
      // designed texts.
      windows.Add(window, FromQString(current));
    } catch (const forms::RuntimeError& error) {
      emit face.loadFailed(current, QString::fromStdString(error.what()));
    }
    for (const std::vector<Failure>* failures : {&load_failures, &collisions}) {
      for (const Failure& failure : *failures) emit face.loadFailed(current, failure.reason);
    }
  }

  bool Save(const QString& file) {
    write_failures.clear();
    collisions.clear();
    // Must come before SaveLang: questions counted in an earlier save would keep this one's first
    // question from being number 1, and its cancel would go unnoticed.
    questions.StartTemplate();
    std::vector<QString> not_all;  // not written, or not all of it
    try {
      windows.lang().SaveLang(FromQString(file));
    } catch (const forms::RuntimeError& error) {
      not_all.push_back(QString::fromStdString(error.what()));
    }
    // A cancelled save returns false without saveFailed, which is how a caller can tell it from a
    // save that failed.
    if (questions.FirstCancelled()) return false;  // the user's choice: nothing to report
    if (watcher != nullptr) watcher->Saved(FromQString(file));
    for (const std::vector<Failure>* failures : {&write_failures, &collisions}) {
      for (const Failure& failure : *failures) not_all.push_back(failure.reason);
    }
    for (const QString& reason : not_all) emit face.saveFailed(file, reason);
    if (file == current) InUse(file);  // its names may be new
    // Done here rather than left to the directory watcher's delay, so available() already has a
    // new file when Save returns.
    catalogue.Refresh();
    return not_all.empty();
  }

  void SetLiveReload(bool on) {
    if (!on) {
      watcher.reset();
      return;
    }
    // Turning it on twice keeps the watcher there is, along with the file it follows.
    if (watcher != nullptr) return;
    // Apply reports what goes wrong itself: nothing is left for the trap.
    watcher = std::make_unique<forms::qt::LanguageWatcher>(
        runtime, [this](const forms::Text& file) { Apply(ToQString(file), false); },
        [](const std::function<void()>& call) { call(); });
    // A language applied before the watcher existed has to be handed over here; later ones reach
    // it through InUse.
    if (!current.isEmpty()) watcher->Follow(FromQString(current));
  }

  // A translator's mode over every adopted window; each edit is applied as live reload
  // applies a saved file.
  void StartTranslateMode() {
    translate_mode = std::make_unique<translate::TranslateMode>(
        [this]() -> engine::clsLang& { return windows.lang(); },
        [this] {
          if (!current.isEmpty()) Apply(current, false);
        });
    // Set only once translate_mode exists, because the callback uses the pointer unchecked.
    windows.SetAdopted([this] { translate_mode->CaptureTemplate(); });
  }

  QString Path(const QString& file) const {
    // Both kinds of slash separate folders: "sub\de.lng" is looked up as "sub/de.lng" below
    // `directory`. QDir::filePath returns an absolute path as it is.
    return QDir(directory).filePath(QString(file).replace(u'\\', u'/'));
  }

  // Destruction runs from the last field to the first, so the translator's mode, the watcher and
  // the windows are gone before the runtime they work with.
  Languages& face;
  QString directory;
  forms::qt::QtRuntime runtime;
  QuestionsRuntime questions;  // the engine's, over `runtime`
  AdoptedWindows windows;
  LanguageCatalogue catalogue;
  std::unique_ptr<forms::qt::LanguageWatcher> watcher;
  std::unique_ptr<translate::TranslateMode> translate_mode;  // only when asked for
  QString current;
  LanguageFile about;  // of the file in use
  std::vector<Failure> load_failures;
  std::vector<Failure> write_failures;
  std::vector<Failure> collisions;  // keys that two controls would share

 private:
  void InUse(const QString& file) {
    current = file;
    // When the file cannot be read, `about` keeps just the file name, and languageName() and
    // translator() are empty.
    about = ReadLanguageFile(Path(file), file).value_or(LanguageFile{file, {}, {}, {}});
    if (watcher != nullptr) watcher->Follow(FromQString(file));
  }

  // A destroyed window is removed from the adopted ones at once.
  void RemoveWhenDestroyed(QWidget& window) {
    // By the time destroyed is emitted the QWidget part no longer exists, so the window is known
    // by its address as a QObject and nothing is called on it.
    const QObject* key = &window;
    // `face` is the context object: its end also ends the connection, so a window that lives
    // longer does not call into a State that is gone.
    QObject::connect(&window, &QObject::destroyed, &face, [this, key] { windows.Remove(key); });
  }
};

Languages::Languages(const QString& directory, QObject* parent)
    : QObject(parent), state_(std::make_unique<State>(*this, directory)) {
  // Windows already there may have been shown before the filter is installed and would send no
  // further Show event, so they are collected here.
  for (QWidget* window : WindowsToAdopt()) state_->Adopt(*window);
  QCoreApplication::instance()->installEventFilter(this);
  // Before the first language: the template is the windows as designed.
  if (translate::TranslateMode::Requested()) state_->StartTranslateMode();

  // The environment's language overrides the user's for one run: a template of the
  // designed texts needs a start without any language.
  const QString asked = qEnvironmentVariable(kLanguageVariable);
  // A language from the environment is matched by file name alone, since the list of the user's
  // languages is left empty. A value such as "none" therefore names no file, gives "" and keeps
  // the designed texts.
  const QString start = asked.isEmpty()
                            ? StartUpLanguage(available(), QSettings().value(kChosenKey).toString(),
                                              QLocale().uiLanguages())
                            : StartUpLanguage(available(), asked, {});
  // Not remembered: a start-up language that was merely matched or asked for must not overwrite
  // the user's own choice.
  if (!start.isEmpty()) state_->Apply(start, false);
  setLiveReload(qEnvironmentVariable(kLiveReloadVariable) == QLatin1String("1"));
}

Languages::~Languages() { QCoreApplication::instance()->removeEventFilter(this); }

// Every window is adopted as it is first shown, before it is drawn.
bool Languages::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the events of every object in the application, so the cheap tests come first;
  // isWidgetType is what permits the static_cast.
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && IsWindowToAdopt(*widget)) state_->Adopt(*widget);
  }
  return QObject::eventFilter(watched, event);
}

// Goes straight to Adopt, without the IsWindowToAdopt test that the event filter makes.
void Languages::adopt(QWidget& window) { state_->Adopt(window); }

void Languages::leaveOut(QWidget& window) {
  // The property is what keeps the next Show event from adopting the window again; Remove alone
  // would last only until then. The texts it shows now stay.
  window.setProperty(kLeaveOutProperty, true);
  state_->windows.Remove(&window);
}

bool Languages::isAdopted(const QWidget& window) const { return state_->windows.Has(&window); }

int Languages::windowCount() const { return state_->windows.Count(); }

void Languages::addException(const QString& control, Property property, int number) {
  state_->windows.AddException(
      FromQString(control),
      property == Property::Text ? engine::clsLang::exText : engine::clsLang::exToolTipText,
      number);
}

bool Languages::load(const QString& file) { return state_->Apply(file, true); }

QString Languages::language() const { return state_->current; }

QString Languages::languageName() const { return state_->about.name; }

QString Languages::translator() const { return state_->about.translator; }

QString Languages::string(const QString& name) const {
  // Without a language in use the engine is not asked, and the result is a null string.
  if (state_->current.isEmpty()) return QString();
  return ToQString(state_->windows.lang().LoadString(FromQString(name)));
}

QString Languages::message(const QString& name, const QVariantMap& arguments) const {
  if (state_->current.isEmpty()) return QString();
  messages::MessageArguments values;
  for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
    values.push_back({FromQString(argument.key()), ArgumentValue(argument.value())});
  }
  return ToQString(state_->windows.lang().FormatString(FromQString(name), values));
}

bool Languages::saveTemplate(const QString& file) { return state_->Save(file); }

// Returned by value, so a caller can go on iterating its copy while a refresh replaces the
// catalogue's list.
QList<LanguageFile> Languages::available() const { return state_->catalogue.files(); }

// The new object makes itself a child of the menu, which deletes it; nothing needs to be kept
// here.
void Languages::addMenu(QMenu& menu) { new LanguageMenu(menu, *this); }

void Languages::addComboBox(QComboBox& combo) { new LanguageComboBox(combo, *this); }

bool Languages::liveReload() const { return state_->watcher != nullptr; }

void Languages::setLiveReload(bool on) { state_->SetLiveReload(on); }

forms::qt::QtRuntime& Languages::runtime() { return state_->runtime; }

}  // namespace runtimelang::qt
