#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>

#include "forms/qt/qt_text.h"
#include "text/letter_case.h"
#include <runtimelang/qt/language_list.h>
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {
namespace {

// The one method of a list: AddItem. Raises 438 for any other, 5 for a widget that is gone.
template <class W>
W& ListForAddItem(const QPointer<W>& widget, TextView method) {
  if (!text::EqualsIgnoringAsciiCase(method, u"AddItem")) throw MakeError(kErrNotSupported);
  if (widget.isNull()) throw MakeError(kErrInvalidCall);
  return *widget;
}

// Name and Text can be read; Text is the chosen entry, `chosen` of the widget.
template <class W>
Text ReadListProperty(const QPointer<W>& widget, TextView property, QString (*chosen)(W&)) {
  const auto known = PropertyByName(property);
  if (known == Property::Name) return widget.isNull() ? Text() : FromQString(widget->objectName());
  if (known == Property::Text) return widget.isNull() ? Text() : FromQString(chosen(*widget));
  throw MakeError(kErrNotSupported);
}

QString ChosenInCombo(QComboBox& combo) {
  return combo.currentIndex() < 0 ? QString() : combo.currentText();
}

QString ChosenInList(QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  return item == nullptr ? QString() : item->text();
}

}  // namespace

struct ComboBoxList::State {
  QPointer<QComboBox> combo;
};

ComboBoxList::ComboBoxList(QComboBox& combo) : state_(std::make_unique<State>(State{&combo})) {}
ComboBoxList::~ComboBoxList() = default;

Text ComboBoxList::Get(TextView property) {
  return ReadListProperty(state_->combo, property, &ChosenInCombo);
}

void ComboBoxList::Let(TextView, const Text&) { throw MakeError(kErrNotSupported); }

void ComboBoxList::Call(TextView method, const Text& argument) {
  QComboBox& combo = ListForAddItem(state_->combo, method);
  const bool none_chosen = combo.currentIndex() < 0;
  combo.addItem(ToQString(argument));
  if (none_chosen) combo.setCurrentIndex(-1);  // a pick-only combo box chooses its first entry
}

struct ListWidgetList::State {
  QPointer<QListWidget> list;
};

ListWidgetList::ListWidgetList(QListWidget& list) : state_(std::make_unique<State>(State{&list})) {}
ListWidgetList::~ListWidgetList() = default;

Text ListWidgetList::Get(TextView property) {
  return ReadListProperty(state_->list, property, &ChosenInList);
}

void ListWidgetList::Let(TextView, const Text&) { throw MakeError(kErrNotSupported); }

void ListWidgetList::Call(TextView method, const Text& argument) {
  ListForAddItem(state_->list, method).addItem(ToQString(argument));
}

struct MenuList::State {
  State(QMenu& m, Choose c, EventTrap t)
      : menu(&m), choose(std::move(c)), trap(std::move(t)), group(new QActionGroup(&m)) {}

  QPointer<QMenu> menu;
  Choose choose;
  EventTrap trap;
  QPointer<QActionGroup> group;  // owned by the menu: one entry checked at a time
  QObject receiver;              // ends the entries' connections with this object

  static QString Checked(QMenu& menu) {
    for (QAction* action : menu.actions()) {
      if (action->isChecked()) return action->data().toString();
    }
    return QString();
  }
};

MenuList::MenuList(QMenu& menu, Choose choose, EventTrap trap)
    : state_(std::make_unique<State>(menu, std::move(choose), std::move(trap))) {
  state_->group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

MenuList::~MenuList() = default;

void MenuList::SetChecked(const Text& entry) {
  if (state_->group.isNull()) return;
  const QString wanted = ToQString(entry);
  for (QAction* action : state_->group->actions()) action->setChecked(action->data() == wanted);
}

Text MenuList::Get(TextView property) {
  return ReadListProperty(state_->menu, property, &State::Checked);
}

void MenuList::Let(TextView, const Text&) { throw MakeError(kErrNotSupported); }

void MenuList::Call(TextView method, const Text& argument) {
  QMenu& menu = ListForAddItem(state_->menu, method);
  QString shown = ToQString(argument);
  shown.replace(u'&', QStringLiteral("&&"));  // a file name has no access key
  QAction* action = menu.addAction(shown);
  action->setData(ToQString(argument));
  action->setCheckable(true);
  if (!state_->group.isNull()) state_->group->addAction(action);
  State* state = state_.get();
  QObject::connect(action, &QAction::triggered, &state->receiver, [state, entry = argument] {
    state->trap([state, &entry] { state->choose(entry); });
  });
}

}  // namespace runtimelang::forms::qt
