/*
 * Ties a menu or menu item to the runtime: Get and Let read and write its caption, and opening or
 * choosing it fires Click. Both ignore which property is asked for, so the caption answers for
 * each.
 */
#include "windows/qt/menu_controls.h"

#include "forms/qt/qt_text.h"

namespace runtimelang::forms::qt {

MenuControl::MenuControl(QMenu* menu, int index, EventSink& sink) : menu_(menu) {
  // Fires just before the menu opens, so a handler can still change its items.
  QObject::connect(menu_, &QMenu::aboutToShow, [&sink, index] { sink.Fire(index, Event::Click); });
}

void MenuControl::Get(Property, Text& value) { AssignQString(value, menu_->title()); }

void MenuControl::Let(Property, const Text& value) { menu_->setTitle(ToQString(value)); }

MenuItemControl::MenuItemControl(const ControlLayout& layout, QMenu* menu, int index,
                                 EventSink& sink)
    : action_(menu->addAction(QString())) {
  SetCaption(layout.text);
  action_->setEnabled((layout.flags & kDisabled) == 0);
  if (!layout.shortcut.empty()) {
    action_->setShortcut(QKeySequence(ToQString(layout.shortcut)));
    action_->setShortcutVisibleInContextMenu(true);
  }
  QObject::connect(action_, &QAction::triggered,
                   [&sink, index] { sink.Fire(index, Event::Click); });
}

// Not read from the action, whose text is empty for a separator: the caption "-" would come back
// as "".
void MenuItemControl::Get(Property, Text& value) { value = caption_; }

void MenuItemControl::Let(Property, const Text& value) { SetCaption(value); }

// A separator's own text would be drawn beside its line, so the action gets none.
void MenuItemControl::SetCaption(const Text& caption) {
  caption_ = caption;
  const bool separator = caption == u"-";
  action_->setSeparator(separator);
  action_->setText(separator ? QString() : ToQString(caption));
}

}  // namespace runtimelang::forms::qt
