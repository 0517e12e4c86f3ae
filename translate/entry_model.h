#pragma once
// The entries of the adopted windows as translate mode shows them: each with the object
// it belongs to, the template's text and the translation the language in use holds.
//
// The template is what the windows showed when the mode first saw each entry: started
// before the first language is applied, the texts as designed.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <runtimelang/clsLang.h>
#include <runtimelang/lang_entries.h>
#include <runtimelang/object.h>

namespace runtimelang::translate {

enum class EntryState {
  Translated,    // the file holds a text of its own, or a shortcut or input mask kept
  Untranslated,  // the file holds the template's text, or an empty one
  Missing,       // the file has no such entry
  Nothing,       // the template's text has no letters ("", "-", "..."): nothing to translate
};

struct Entry {
  QPointer<QWidget> window;  // the adopted window
  QString section;           // its section: the window's name
  QString key;
  QPointer<QObject> target;  // the widget, action or menu; the window for its caption
  forms::Property property = forms::Property::Caption;
  QString designed;                    // the template's text
  std::optional<QString> translation;  // in the language in use; nullopt: missing
  EntryState state = EntryState::Missing;
};

struct Progress {
  int translated = 0;
  int untranslated = 0;
  int missing = 0;
};

class EntryModel {
 public:
  /// Where a window that is not adopted shows (see TranslateMode::Shown).
  using Shown = std::function<QObject*(forms::Form& form, forms::Object* control)>;

  /// Entries of the windows of the engine `lang` answers at each refresh: of its adopted
  /// windows, and of those `shown` finds (none when empty).
  EntryModel(std::function<engine::clsLang&()> lang, Shown shown);

  /// Takes the entries from the engine of the windows that have Qt objects now (adopted
  /// ones, and those `shown` finds), the template's text of each one not seen before,
  /// and the translations from the language file in use. It loads no window: one that
  /// loads when touched and is not loaded (the user closed it) is left out.
  void Refresh();
  /// Refresh over every registered window, loading those that are not loaded, as the
  /// LoadLang after it will: at the mode's start, so that the template of a window not
  /// shown yet is the window as designed rather than as the first language left it.
  void RefreshEveryWindow();

  const std::vector<Entry>& entries() const { return entries_; }
  /// The language file in use as the engine names it; "" before the first LoadLang.
  const forms::Text& file() const { return file_; }
  /// Its name without the directory, for the translator.
  QString FileName() const;

  /// The entries that belong to `target`, in the engine's order.
  std::vector<const Entry*> EntriesOf(const QObject* target) const;
  /// The entry of `section` and `key`; null when there is none.
  const Entry* Find(const QString& section, const QString& key) const;
  /// How far the entries of the window `section` are translated.
  Progress ProgressOf(const QString& section) const;

 private:
  /// Whether `form` has Qt objects now; asks nothing of the form itself.
  bool HasObjects(forms::Form& form) const;
  void Take(const std::vector<engine::LangEntry>& listed);

  std::function<engine::clsLang&()> lang_;
  Shown shown_;
  std::unordered_map<std::u16string, QString> designed_;  // by section and key, lower case
  std::vector<Entry> entries_;
  forms::Text file_;
};

/// The property's name as the forms interface spells it.
QString PropertyName(forms::Property property);

}  // namespace runtimelang::translate
