#include "windows/qt/shown_objects.h"

#include "windows/qt/form_dialog.h"

namespace runtimelang::forms::qt {

QWidget* ShownWindow(Window& window) { return dynamic_cast<FormDialog*>(window.LoadedHost()); }

QObject* ShownControl(Window& window, const Object& control) {
  auto* dialog = dynamic_cast<FormDialog*>(window.LoadedHost());
  if (dialog == nullptr) return nullptr;
  // Loaded, so asking for the controls loads nothing; they are in layout order.
  ControlCollection& controls = window.Controls();
  const std::int32_t count = controls.Count();
  for (std::int32_t i = 0; i < count; ++i) {
    if (&controls.Item(static_cast<std::int16_t>(i)) == &control) {
      return dialog->Control(static_cast<std::size_t>(i)).object();
    }
  }
  return nullptr;
}

}  // namespace runtimelang::forms::qt
