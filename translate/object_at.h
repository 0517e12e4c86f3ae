#pragma once
// What the translator points at: the object whose texts a point of a widget shows, and
// where an object shows on the screen.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace runtimelang::translate {

/// The object whose text shows at `pos` (in `widget`'s coordinates) when that is not the
/// widget itself: the entry of a menu or a menu bar under it (its menu for a submenu),
/// the page of the tab under it, a tool button's action. Else `widget`.
QObject* ObjectAt(QWidget& widget, QPoint pos);

/// Where `object` shows on the screen now, in global coordinates: a widget's rectangle,
/// an action's entry in an open menu or its tool button, a page's tab. Empty when it
/// does not show.
QRect ScreenRect(const QObject& object);

}  // namespace runtimelang::translate
