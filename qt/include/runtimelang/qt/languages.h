#pragma once
// The Qt face of the language engine: a whole Qt Widgets program follows language files
// from three lines in main().
//
//   #include <runtimelang/qt/languages.h>
//   runtimelang::qt::Languages languages;          // after QApplication and its names
//   languages.addMenu(*window.ui->menuLanguage);   // the languages to choose from
//
// It adopts every top-level window there is and each new one when it is first shown
// (dialogs made on demand included), applies the language in use to it at once, and lets
// go of it when it is destroyed. A window is left out when it has no objectName (it
// would have no section), when its name is Qt's own ("qt_..."), and when the program
// says so with leaveOut() or the dynamic property "runtimelangLeaveOut" set to true
// (in Designer too). Menus, tool bars, dock widgets, pop-ups and tool tips belong to
// the window they sit in and are never windows of their own here.
//
// The language files are the files "*.lng" of the languages' directory (the program's
// unless given). A file is a language to choose when it can be read and is no template;
// a template is a file whose name holds "template" in any letter case
// ("Template.lng", "planner-template.lng"). Its display name is its [General] Language,
// else its file name without the extension.
//
// At start the language is the one chosen last (load(), kept with QSettings under
// "RuntimeLang/language"), else the one that matches the user's languages
// (QLocale().uiLanguages(): a file's [General] Locale tag, its display name or its file
// name, in that order), else none: the windows keep the texts they were designed with.
// The environment variable RUNTIMELANG_LANGUAGE, when not empty, decides instead for
// one run and is not kept: a language file to start with, and the designed texts when it
// names none of them (RUNTIMELANG_LANGUAGE=none), as a template of them needs.
//
// Live reload (each save of the file in use is on the windows at once) is on when the
// environment variable RUNTIMELANG_LIVE_RELOAD is 1, for a translator at work, and off
// otherwise; setLiveReload() switches it. Translate mode (runtimelang/qt/translate_mode.h)
// starts with the face when the environment variable RUNTIMELANG_TRANSLATE is set (not
// empty, not "0"), before the first language, and never otherwise.
//
// Nothing fails in silence: a file that cannot be applied emits loadFailed and changes
// no window, a template that cannot be written emits saveFailed, and so does an entry
// that two controls would share (loadFailed on a load). No call raises.
//
// Names of files are as load() takes them: relative to the languages' directory.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>

#include <runtimelang/export.h>

class QComboBox;
class QMenu;
class QWidget;

namespace runtimelang::engine {
class clsLang;
}
namespace runtimelang::forms::qt {
class QtRuntime;
}

namespace runtimelang::qt {

/// One language the program can switch to.
struct LanguageFile {
  QString file;        // as load() takes it
  QString name;        // [General] Language, else the file name without its extension
  QString translator;  // [General] Author; "" when none
  QString locale;      // [General] Locale, a BCP 47 tag such as "de" or "pt-BR"; "" when none
};

class RUNTIMELANG_EXPORT Languages : public QObject {
  Q_OBJECT

 public:
  /// A property besides captions that a control's texts have in language files.
  enum class Property { Text, ToolTipText };

  /// Adopts the windows there are and chooses the start-up language. `directory` holds
  /// the language files: the program's directory when empty. Needs a QApplication.
  explicit Languages(const QString& directory = QString(), QObject* parent = nullptr);
  ~Languages() override;
  Languages(const Languages&) = delete;
  Languages& operator=(const Languages&) = delete;

  // Windows.
  /// Adopts `window` now, shown or not (so that a template holds it); once is enough.
  void adopt(QWidget& window);
  /// Never adopts `window`, and lets go of it if it was.
  void leaveOut(QWidget& window);
  bool isAdopted(const QWidget& window) const;
  /// How many windows are adopted.
  int windowCount() const;
  /// Translates `property` of every control named `control` too, under the key `control`
  /// followed by `number` (the bare name for 0).
  void addException(const QString& control, Property property, int number = 0);

  // The language in use.
  /// Applies `file` to every window and makes it the language in use, chosen from now on
  /// at start. False, with loadFailed, when it could not be applied (no window changed,
  /// the language in use stays) or not all of it (an entry whose key two controls
  /// would share: those keep their texts).
  bool load(const QString& file);
  /// The file in use; "" while the windows show their designed texts.
  QString language() const;
  /// Its display name and translator; "" when none.
  QString languageName() const;
  QString translator() const;
  /// The free text `name` of the language in use ([Strings]); "" when none.
  QString string(const QString& name) const;
  /// The free text `name` as a message in ICU's MessageFormat syntax, with `arguments`
  /// put in by name ({count}, or "0" for {0}) and plurals by the rules of the file's
  /// [General] Locale (else of the language its file name says):
  ///   Files={count, plural, one {# file} other {# files}}
  ///   languages.message("Files", {{"count", 3}})        // "3 files"
  /// A text that is no valid message comes as it stands; "" when there is none.
  QString message(const QString& name, const QVariantMap& arguments) const;

  /// Writes a template of every adopted window into `file` after asking for the
  /// language's and the translator's names. False, with saveFailed, when nothing or not
  /// all of it was written; false and no signal when the user cancelled the first
  /// question (nothing is written then).
  bool saveTemplate(const QString& file);

  // The languages to choose from.
  /// Sorted by display name; refreshed when files appear or go.
  QList<LanguageFile> available() const;
  /// Fills `menu` with one checkable entry per language, exclusive, the one in use
  /// checked, and keeps it so; choosing one loads it. Other entries of the menu stay.
  void addMenu(QMenu& menu);
  /// The same for a combo box: its items are the languages, its current item the one in
  /// use (none while none is), and an item the user picks is loaded.
  void addComboBox(QComboBox& combo);

  bool liveReload() const;
  void setLiveReload(bool on);

  /// The services the engine uses (input and message boxes), for the program's own use.
  forms::qt::QtRuntime& runtime();

 signals:
  /// The language in use changed, or its file changed on disk under live reload. The
  /// start-up language is applied inside the constructor, before anyone can connect:
  /// make the program's own texts once after it too.
  void languageChanged(const QString& file);
  void loadFailed(const QString& file, const QString& reason);
  void saveFailed(const QString& file, const QString& reason);
  /// The list of available languages changed.
  void availableChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace runtimelang::qt
