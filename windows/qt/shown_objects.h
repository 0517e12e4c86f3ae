#pragma once
// The Qt objects that show a loaded window and its controls, for a tool that works on
// the running program's widgets (translate mode). Neither loads the window.

#include <QObject>
#include <QWidget>

#include "windows/window.h"

namespace runtimelang::forms::qt {

/// The dialog that shows `window` while it is loaded; null otherwise.
QWidget* ShownWindow(Window& window);

/// The widget (a menu for a menu, an action for a menu item) that shows `control` while
/// its window is loaded; null otherwise, or when `control` is none of `window`'s.
QObject* ShownControl(Window& window, const Object& control);

}  // namespace runtimelang::forms::qt
