#pragma once
// What tests and the screenshot tool reach behind a window: its dialog and the widget
// or menu action of a control. The program itself never needs these.

#include <QAction>
#include <QDialog>
#include <QWidget>

#include "windows/window.h"

namespace runtimelang::forms::qt {

/// The dialog of `window` while it is loaded; null otherwise. Does not load it.
QDialog* DialogOf(Window& window);

/// The client area of `window`, below its menu bar. Loads it.
QWidget* ClientOf(Window& window);

/// The widget of the first control called `name` (a menu for a menu); loads the window.
/// Null when the control is no widget.
QWidget* WidgetOf(Window& window, TextView name);

/// The action of the menu item or separator called `name`; loads the window.
QAction* ActionOf(Window& window, TextView name);

}  // namespace runtimelang::forms::qt
