/*
 * Presents menus and their entries as controls with one text each, whatever property is asked for.
 * Texts go straight to and from the Qt object, and user actions go to the sink as Click with the
 * control's index. The connections hold the sink by reference, so it must outlive the menu and its
 * actions.
 */
#include "forms/qt/menu_controls.h"

#include "forms/qt/qt_text.h"

namespace runtimelang::forms::qt {
namespace {

// The caption "-" makes a separator, and any other caption turns it back into an entry. The text
// is set in both cases, so Get still answers "-".
void SetItemCaption(QAction* action, const QString& caption) {
  action->setText(caption);
  action->setSeparator(caption == QStringLiteral("-"));
}

}  // namespace

MenuControl::MenuControl(QMenu* menu, int index, EventSink& sink) : menu_(menu) {
  // A menu has no click of its own here: Click fires just before it opens.
  QObject::connect(menu_, &QMenu::aboutToShow, [&sink, index] { sink.Fire(index, Event::Click); });
}

void MenuControl::Get(Property, Text& value) { AssignQString(value, menu_->title()); }

void MenuControl::Let(Property, const Text& value) { menu_->setTitle(ToQString(value)); }

MenuItemControl::MenuItemControl(const ControlLayout& layout, QMenu* menu, int index,
                                 EventSink& sink)
    : action_(menu->addAction(QString())) {
  SetItemCaption(action_, ToQString(layout.text));
  action_->setEnabled((layout.flags & kDisabled) == 0);
  if (!layout.shortcut.empty()) {
    action_->setShortcut(QKeySequence(ToQString(layout.shortcut)));
    action_->setShortcutVisibleInContextMenu(true);
  }
  QObject::connect(action_, &QAction::triggered,
                   [&sink, index] { sink.Fire(index, Event::Click); });
}

void MenuItemControl::Get(Property, Text& value) { AssignQString(value, action_->text()); }

void MenuItemControl::Let(Property, const Text& value) {
  SetItemCaption(action_, ToQString(value));
}

}  // namespace runtimelang::forms::qt
