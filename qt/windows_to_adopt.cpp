/*
 * Collects the windows to adopt by walking down the widget trees from the top-level widgets that
 * have no parent. WindowsToAdopt() sorts these roots, and AddWindowsBelow() appends what lies
 * beneath each one, depth first. Both ask IsWindowToAdopt(), which judges a widget by itself, so a
 * rejected widget can still lead to adopted windows below it.
 */
#include "qt/windows_to_adopt.h"

#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QToolBar>
#include <algorithm>

namespace runtimelang::qt {
namespace {

void AddWindowsBelow(const QObject& parent, QList<QWidget*>& windows) {
  for (QObject* child : parent.children()) {
    // Children may be plain objects such as layouts or timers; this check makes the static_cast
    // valid.
    if (!child->isWidgetType()) continue;
    auto* widget = static_cast<QWidget*>(child);
    if (widget->isWindow() && IsWindowToAdopt(*widget)) windows.append(widget);
    AddWindowsBelow(*widget, windows);
  }
}

}  // namespace

bool IsWindowToAdopt(const QWidget& widget) {
  if (!widget.isWindow() || widget.objectName().isEmpty() ||
      widget.objectName().startsWith(QLatin1String("qt_")) ||
      widget.property(kLeaveOutProperty).toBool()) {
    return false;
  }
  const Qt::WindowType type = widget.windowType();
  // Qt counts these types as windows too, so isWindow() alone would let them through.
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) return false;
  return qobject_cast<const QMenu*>(&widget) == nullptr &&
         qobject_cast<const QToolBar*>(&widget) == nullptr &&
         qobject_cast<const QDockWidget*>(&widget) == nullptr;
}

QList<QWidget*> WindowsToAdopt() {
  QList<QWidget*> roots;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Qt also lists dialogs that have a parent here; the walk below finds those, and taking them
    // as roots would add them twice.
    if (widget->parent() == nullptr) roots.append(widget);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const QWidget* a, const QWidget* b) {
    return a->objectName() < b->objectName();
  });
  QList<QWidget*> windows;
  for (QWidget* root : roots) {
    if (IsWindowToAdopt(*root)) windows.append(root);
    AddWindowsBelow(*root, windows);
  }
  return windows;
}

}  // namespace runtimelang::qt
