#pragma once
// Where the widgets of a window report the user's actions: to the window's dialog,
// which passes them on unless the window is being dropped.

#include "windows/window.h"

namespace runtimelang::forms::qt {

class EventSink {
 public:
  /// `event` on the control at `control` of the layout, or on Window::kForm.
  virtual void Fire(int control, Event event) = 0;

 protected:
  ~EventSink() = default;
};

}  // namespace runtimelang::forms::qt
