#pragma once
// The realisation under a program: it builds windows from their layouts, runs the
// event loop, and answers the runtime's services.

#include "windows/window_host.h"
#include <runtimelang/runtime.h>

namespace runtimelang::forms {

class Window;

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  /// The input and message boxes, the program's directory and the directory listing.
  virtual Runtime& runtime() = 0;

  /// Builds `window` from its layout, with the texts of the layout, hidden. The host
  /// reports the user's actions through window.Fire and window.CloseRequested.
  virtual WindowHost& Build(Window& window) = 0;

  /// Runs the event loop until Quit; answers the exit code.
  virtual int Exec() = 0;
  /// Ends the event loop, nested loops of modal windows included.
  virtual void Quit(int exit_code) = 0;
};

}  // namespace runtimelang::forms
