#pragma once
// Qt lists that clsLang::FillLangList can fill: each answers the method AddItem, as the
// engine's own list and combo boxes do.
//
//   ComboBoxList languages(*ui.comboLanguage);
//   lang.FillLangList(languages, u"", u"*.lng", false);
//
//   MenuList menu(*ui.menuLanguage, [&](const Text& file) { watcher.LoadLang(file); });
//   lang.FillLangList(menu, u"", u"*.lng", false);
//
// An adapter holds its widget weakly: once the widget is deleted, AddItem raises
// RuntimeError 5 and Text answers "". Entries have no objectName, so an adopted window
// never takes them for controls to translate.

#include <functional>
#include <memory>

#include <runtimelang/export.h>
#include <runtimelang/object.h>
#include <runtimelang/qt/event_trap.h>

class QComboBox;
class QListWidget;
class QMenu;

namespace runtimelang::forms::qt {

/// A QComboBox or a QListWidget. AddItem adds the entry at the end (or where a sorting
/// widget puts it) and chooses nothing. Text is the chosen entry, "" when none; Name the
/// objectName. Nothing can be written.
class RUNTIMELANG_EXPORT WidgetList final : public Object {
 public:
  explicit WidgetList(QComboBox& combo);
  explicit WidgetList(QListWidget& list);
  ~WidgetList() override;

  Text Get(TextView property) override;
  void Let(TextView property, const Text& value) override;
  void Call(TextView method, const Text& argument) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

using ComboBoxList = WidgetList;
using ListWidgetList = WidgetList;

/// A QMenu. AddItem appends an action that shows the entry ("&" as it is, not an
/// access key) and, when chosen, is checked (the menu's other entries unchecked) and
/// calls `choose` with the entry: typically a load of that file through the engine or
/// the language watcher, which `trap` guards. Text is the checked entry, "" when none;
/// Name the menu's objectName. Nothing can be written.
class RUNTIMELANG_EXPORT MenuList final : public Object {
 public:
  using Choose = std::function<void(const Text& entry)>;

  MenuList(QMenu& menu, Choose choose, EventTrap trap = ShowErrors());
  ~MenuList() override;

  /// Checks the entry `entry` (the language a program loaded at its start) without
  /// calling `choose`; unchecks all when no entry is `entry`.
  void SetChecked(const Text& entry);

  Text Get(TextView property) override;
  void Let(TextView property, const Text& value) override;
  void Call(TextView method, const Text& argument) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace runtimelang::forms::qt
