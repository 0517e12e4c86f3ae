#pragma once
// The program's toolkit on Qt 6 Widgets. Needs a QApplication for its whole life.

#include "windows/toolkit.h"
#include <runtimelang/qt/qt_runtime.h>

namespace runtimelang::forms::qt {

class QtToolkit final : public Toolkit {
 public:
  /// `title` heads the input and message boxes; `appPath` as for QtRuntime.
  explicit QtToolkit(Text title, Text app_path = ExecutableDirectory());
  ~QtToolkit() override;

  QtRuntime& runtime() override { return runtime_; }
  WindowHost& Build(Window& window) override;
  int Exec() override;
  void Quit(int exit_code) override;

 private:
  QtRuntime runtime_;
  bool running_ = false;  // inside Exec
};

}  // namespace runtimelang::forms::qt
