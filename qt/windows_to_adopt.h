#pragma once
// Which widgets the Qt face takes for windows of the program's own, and in what order it
// finds those that exist when it starts.

#include <QList>
#include <QWidget>

namespace runtimelang::qt {

/// The dynamic property that leaves a window out when true.
inline constexpr char kLeaveOutProperty[] = "runtimelangLeaveOut";

/// Whether `widget` is a window to adopt: a window with an objectName that is not Qt's
/// own, not left out, and neither a menu, a tool bar, a dock widget, a pop-up nor a
/// tool tip (they belong to the window they sit in).
bool IsWindowToAdopt(const QWidget& widget);

/// The application's windows to adopt, parents before the windows below them and those
/// in the order they were made; windows without a parent by objectName.
QList<QWidget*> WindowsToAdopt();

}  // namespace runtimelang::qt
