#pragma once
// An application on real Qt widgets through the Qt realisation of the forms runtime:
// the shape's windows, built hidden and loaded before any case runs, registered with an
// engine. The input boxes of SaveLang are answered from a queue (the in-memory
// runtime), so that nothing waits for a user; the windows and texts are Qt's.

#include <QAbstractButton>
#include <QLabel>
#include <memory>
#include <vector>

#include "bench/shape.h"
#include "forms/testing/memory_runtime.h"
#include "windows/form_layout.h"
#include "windows/program.h"
#include "windows/qt/qt_toolkit.h"
#include "windows/window.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::bench {

/// One captioned control's widget: a label, or a button that has a tooltip.
struct Widget {
  QLabel* label = nullptr;
  QAbstractButton* button = nullptr;

  void SetText(const QString& text) const {
    if (label != nullptr) {
      label->setText(text);
    } else {
      button->setText(text);
    }
  }
};

class QtApp {
 public:
  static constexpr ToolTipKeys kToolTipKeys = ToolTipKeys::Exception;

  explicit QtApp(const Shape& shape);
  ~QtApp();

  engine::clsLang& lang() { return lang_; }
  forms::MemoryRuntime& runtime() { return runtime_; }
  int windows() const { return static_cast<int>(windows_.size()); }
  /// The top-level widget of window `index`.
  QWidget* dialog(int index) const;
  /// The widgets of window `index`, in the order of its controls.
  const std::vector<Widget>& widgets(int index) const {
    return widgets_[static_cast<std::size_t>(index)];
  }
  /// Delivers what the event loop of a running program would have delivered by now
  /// (layout requests and the like), so that a case starts from a settled program and
  /// leaves nothing behind; the cases call it between iterations, untimed.
  void Settle();
  /// Whether the last control shows `language`'s caption: a case did its work.
  bool Shows(Language language) const;

 private:
  Shape shape_;
  forms::MemoryRuntime runtime_;
  forms::qt::QtToolkit toolkit_;
  forms::Program program_;
  std::vector<forms::FormLayout> layouts_;
  std::vector<std::unique_ptr<forms::Window>> windows_;
  std::vector<std::vector<Widget>> widgets_;
  engine::clsLang lang_;
};

}  // namespace runtimelang::bench
