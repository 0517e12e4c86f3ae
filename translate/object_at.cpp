/*
 * Translates both ways between points on the screen and the objects whose texts show there.
 * ObjectAt goes from a point to a menu, action, tab page or the widget itself; ScreenRect goes
 * back from such an object to a global rectangle. Both treat a menu and its action as one thing,
 * and a tab page and its tab likewise.
 */
#include "translate/object_at.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace runtimelang::translate {
namespace {

// A submenu's title is its menu's text, so the menu stands for its action.
QObject* MenuOrAction(QAction* action) {
  // Null makes ObjectAt fall back to the widget: the point is on no entry, or on a separator.
  if (action == nullptr || action->isSeparator()) return nullptr;
  if (QMenu* menu = action->menu<QMenu*>()) return menu;
  return action;
}

QRect GlobalRect(const QWidget& widget, const QRect& local) {
  return QRect(widget.mapToGlobal(local.topLeft()), local.size());
}

}  // namespace

QObject* ObjectAt(QWidget& widget, QPoint pos) {
  if (auto* menu = qobject_cast<QMenu*>(&widget)) {
    if (QObject* object = MenuOrAction(menu->actionAt(pos))) return object;
  } else if (auto* bar = qobject_cast<QMenuBar*>(&widget)) {
    if (QObject* object = MenuOrAction(bar->actionAt(pos))) return object;
  } else if (auto* tab_bar = qobject_cast<QTabBar*>(&widget)) {
    auto* tabs = qobject_cast<QTabWidget*>(tab_bar->parentWidget());
    const int index = tab_bar->tabAt(pos);
    // A tab bar outside a QTabWidget has no pages, and tabAt gives -1 beside the tabs; both end at
    // the tab bar itself.
    if (tabs != nullptr && index >= 0 && tabs->widget(index) != nullptr) return tabs->widget(index);
  } else if (auto* button = qobject_cast<QToolButton*>(&widget)) {
    if (button->defaultAction() != nullptr) return MenuOrAction(button->defaultAction());
  }
  return &widget;
}

QRect ScreenRect(const QObject& object) {
  if (const auto* widget = qobject_cast<const QWidget*>(&object)) {
    // A tab page shows as its tab while another page is in front.
    if (auto* tabs = qobject_cast<QTabWidget*>(
            widget->parentWidget() != nullptr ? widget->parentWidget()->parentWidget() : nullptr)) {
      // QTabWidget keeps its pages in an inner stack, so the tab widget is a page's grandparent.
      // This comes before the visibility check because a page behind another is hidden while its
      // tab still shows.
      const int index = tabs->indexOf(const_cast<QWidget*>(widget));
      if (index >= 0 && tabs->tabBar()->isVisible()) {
        return GlobalRect(*tabs->tabBar(), tabs->tabBar()->tabRect(index));
      }
    }
    // A menu shows as its title in the menu bar or the menu above it while it is closed.
    if (const auto* menu = qobject_cast<const QMenu*>(widget);
        menu != nullptr && !menu->isVisible()) {
      // Recurses once at most, since the menu's action is no widget and takes the branch below.
      return ScreenRect(*menu->menuAction());
    }
    if (!widget->isVisible()) return {};
    return GlobalRect(*widget, widget->rect());
  }
  if (const auto* action = qobject_cast<const QAction*>(&object)) {
    // An action can sit in several widgets; the first visible one decides.
    for (QObject* shown : action->associatedObjects()) {
      auto* widget = qobject_cast<QWidget*>(shown);
      if (widget == nullptr || !widget->isVisible()) continue;
      if (auto* menu = qobject_cast<QMenu*>(widget)) {
        return GlobalRect(*menu, menu->actionGeometry(const_cast<QAction*>(action)));
      }
      if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
        return GlobalRect(*bar, bar->actionGeometry(const_cast<QAction*>(action)));
      }
      return GlobalRect(*widget, widget->rect());
    }
  }
  return {};
}

}  // namespace runtimelang::translate
