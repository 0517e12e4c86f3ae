#pragma once
// Translate mode: a translator changes the language in use inside the running program.
//
//   if (runtimelang::translate::TranslateMode::Requested()) {    // RUNTIMELANG_TRANSLATE=1
//     mode = std::make_unique<TranslateMode>(lang, [&] { watcher.LoadLang(file); });
//   }
//
// Over every adopted window registered with the engine, and every other one whose Qt
// objects the program tells (Shown), the entry under the pointer shows beside it: its
// window, its key, the template's text and the translation. A click on it (F2 for the
// focused widget) opens a small editor in place; a click with Ctrl held goes to the
// program as usual. Accept writes that one entry into the
// language file in use through the store (under its write lock, replaced atomically, in
// its own encoding; what the file cannot hold is refused and said) and applies the file
// again, so the windows show it at once. A panel beside the windows lists the entries
// of one window, filterable, the untranslated and missing ones marked, with the
// window's progress, "Next untranslated" and "Undo" of the last edits: every text the
// engine exchanges is reachable there, menus, tool tips and tabs among them.
//
// The template is what each entry showed when the mode first saw it: started before the
// first language is applied, the texts as the windows were designed. At its start the
// mode looks at every registered window, loading one not loaded as the first LoadLang
// would; from then on it looks only at the windows that have Qt objects, so that a
// window the user closed stays closed (its entries leave the panel until it shows again).
//
// The mode lives on the thread of the Qt event loop and needs that loop running; it
// ends, its panel and editor with it, when the object is destroyed.

#include <QString>
#include <functional>
#include <memory>

#include <runtimelang/clsLang.h>
#include <runtimelang/export.h>

class QObject;
class QWidget;

namespace runtimelang::translate {

class RUNTIMELANG_EXPORT TranslateMode {
 public:
  /// Applies the language file in use again, as live reload does (LoadLang of the file).
  using Reload = std::function<void()>;
  /// The engine over the windows as it is now, for a program that replaces its engine.
  using Engine = std::function<engine::clsLang&()>;

  /// The environment variable that asks for translate mode: set and neither empty nor
  /// "0". Nothing else turns the mode on.
  static constexpr const char* kVariable = "RUNTIMELANG_TRANSLATE";
  /// Whether the environment asks for translate mode.
  static bool Requested();

  /// Starts translate mode over the adopted windows registered with `lang` and the file
  /// LoadLang applied last; `reload` applies that file again after each edit. The panel
  /// shows beside the first window.
  TranslateMode(engine::clsLang& lang, Reload reload);
  /// The same over whatever engine `lang` answers at each look.
  TranslateMode(Engine lang, Reload reload);

  /// Where a registered window that is not an adopted one shows, for a program whose
  /// windows a layer of its own builds: the widget of `form` when `control` is null,
  /// else the widget, menu or action that shows `control`; null when it shows nowhere
  /// now (the mode then leaves that window or control out). Asked before anything else
  /// of the window, it must not load it.
  using Shown = std::function<QObject*(forms::Form& form, forms::Object* control)>;
  /// The same over the adopted windows and the windows `shown` finds.
  TranslateMode(Engine lang, Reload reload, Shown shown);
  ~TranslateMode();
  TranslateMode(const TranslateMode&) = delete;
  TranslateMode& operator=(const TranslateMode&) = delete;

  /// Takes the template's text of every entry not seen before from what the windows
  /// show now: for a program that adopts a window, then applies a language to it.
  void CaptureTemplate();

  /// Opens the editor on the entries of `object` (a widget, an action, a menu, a tab's
  /// page, a window for its title); false when it has none.
  bool Edit(QObject& object);
  /// Writes `text` as the translation of `key` in window `section` of the language in
  /// use and applies it; "" when done, else why not (then the file is as it was).
  QString Translate(const QString& section, const QString& key, const QString& text);
  /// Takes the last edit not yet taken back out of the file and applies it; false when
  /// there is none or it could not be written (said in the panel).
  bool Undo();

  /// The panel, and the editor open now (null when none).
  QWidget& panel();
  QWidget* editor();

 private:
  class Session;
  std::unique_ptr<Session> session_;
};

}  // namespace runtimelang::translate
