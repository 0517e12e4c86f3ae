/*
 * Lets the engine fill Qt widgets through calls made by name: reading Name and Text and calling
 * AddItem work, and anything else raises an error. Both adapters keep a weak pointer to their
 * widget in State and test it before they use it. With a menu the entry also travels back: AddItem
 * stores it as the action's data, and choosing the action hands it through the trap to the
 * callback.
 */
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>

#include "forms/qt/qt_text.h"
#include "forms/qt/widget_properties.h"
#include "text/letter_case.h"
#include <runtimelang/qt/language_list.h>
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt {
namespace {

// The one method of a list: AddItem. Raises 438 for any other, 5 for a widget that is gone.
template <class W>
W& ListForAddItem(const QPointer<W>& widget, TextView method) {
  // The name is tested first, in any ASCII case: "additem" passes, and a wrong method on a deleted
  // widget raises 438, not 5.
  if (!text::EqualsIgnoringAsciiCase(method, u"AddItem")) throw MakeError(kErrNotSupported);
  if (widget.isNull()) throw MakeError(kErrInvalidCall);
  return *widget;
}

}  // namespace

struct WidgetList::State {
  QPointer<QWidget> widget;
};

WidgetList::WidgetList(QComboBox& combo) : state_(std::make_unique<State>(State{&combo})) {}
WidgetList::WidgetList(QListWidget& list) : state_(std::make_unique<State>(State{&list})) {}
WidgetList::~WidgetList() = default;

// Name and Text can be read, as the Qt layer maps them for every window.
Text WidgetList::Get(TextView property) {
  // An unknown name leaves `known` without a value, which equals neither property, so it raises
  // too and `*known` below is sound.
  const auto known = PropertyByName(property);
  if (known != Property::Name && known != Property::Text) throw MakeError(kErrNotSupported);
  return state_->widget.isNull() ? Text() : GetProperty(*state_->widget, *known);
}

void WidgetList::Let(TextView, const Text&) { throw MakeError(kErrNotSupported); }

void WidgetList::Call(TextView method, const Text& argument) {
  AddListItem(ListForAddItem(state_->widget, method), ToQString(argument));
}

struct MenuList::State {
  State(QMenu& m, Choose c, EventTrap t)
      : menu(&m), choose(std::move(c)), trap(std::move(t)), group(new QActionGroup(&m)) {}

  QPointer<QMenu> menu;
  Choose choose;
  EventTrap trap;
  QPointer<QActionGroup> group;  // owned by the menu: one entry checked at a time
  QObject receiver;              // ends the entries' connections with this object

  // Answers the action's data, not its text, because the text has its "&" doubled.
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
  // setChecked emits toggled but not triggered, so `choose` does not run. If two entries have the
  // same name, the exclusive group leaves the later one checked.
  for (QAction* action : state_->group->actions()) action->setChecked(action->data() == wanted);
}

Text MenuList::Get(TextView property) {
  const auto known = PropertyByName(property);
  if (known != Property::Name && known != Property::Text) throw MakeError(kErrNotSupported);
  if (state_->menu.isNull()) return Text();
  return FromQString(known == Property::Name ? state_->menu->objectName()
                                             : State::Checked(*state_->menu));
}

void MenuList::Let(TextView, const Text&) { throw MakeError(kErrNotSupported); }

void MenuList::Call(TextView method, const Text& argument) {
  QMenu& menu = ListForAddItem(state_->menu, method);
  QString shown = ToQString(argument);
  shown.replace(u'&', QStringLiteral("&&"));  // a file name has no access key
  QAction* action = menu.addAction(shown);
  // The data keeps the entry as given: "R&D.lng" is shown from the text "R&&D.lng", while Text and
  // SetChecked work with "R&D.lng".
  action->setData(ToQString(argument));
  action->setCheckable(true);
  if (!state_->group.isNull()) state_->group->addAction(action);
  // The slot holds a bare State pointer. That holds because `receiver` is part of State: once it
  // is destroyed Qt drops the connection, though the action stays in the menu. Choosing the entry
  // already checked emits triggered again, so `choose` runs again.
  State* state = state_.get();
  QObject::connect(action, &QAction::triggered, &state->receiver, [state, entry = argument] {
    state->trap([state, &entry] { state->choose(entry); });
  });
}

}  // namespace runtimelang::forms::qt
