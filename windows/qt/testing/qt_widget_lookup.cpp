/*
 * Finds a control's Qt object by its name in the layout, and the dialog and client area of its
 * window.
 */
#include "windows/qt/testing/qt_widget_lookup.h"

#include <stdexcept>

#include "windows/qt/form_dialog.h"

namespace runtimelang::forms::qt {
namespace {

QObject* ObjectOf(Window& window, TextView name) {
  const auto& controls = window.layout().controls;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].name == name) {
      // FormDialog::Build makes one control for each layout row, in order, so the row's place is
      // also the control's index.
      return static_cast<FormDialog&>(window.Host()).Control(i).object();
    }
  }
  throw std::out_of_range("no control " + text::ToUtf8(name));
}

}  // namespace

QDialog* DialogOf(Window& window) { return dynamic_cast<FormDialog*>(window.LoadedHost()); }

QWidget* ClientOf(Window& window) { return static_cast<FormDialog&>(window.Host()).client(); }

QWidget* WidgetOf(Window& window, TextView name) {
  // Null for a menu item, whose object is an action; a menu itself is a widget.
  return qobject_cast<QWidget*>(ObjectOf(window, name));
}

QAction* ActionOf(Window& window, TextView name) {
  return qobject_cast<QAction*>(ObjectOf(window, name));
}

}  // namespace runtimelang::forms::qt
