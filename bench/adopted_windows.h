#pragma once
// Windows as a Qt developer builds them, in code or from a .ui file, with no table of
// ours behind them: top-level widgets of 100 named controls each, in a grid layout.
// The controls take turns as label, push button, check box and action (the actions in
// a pop-up menu of the window); every tenth has a tool tip. Names, captions and tool
// tips are the shape's, so these windows read the same language files as the
// table-built ones. Built hidden, showing language A.

#include <QAction>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "bench/shape.h"

namespace runtimelang::bench {

/// One named control: a widget, or an action; Qt gives both setText and setToolTip.
struct AdoptedControl {
  QWidget* widget = nullptr;
  QAction* action = nullptr;

  QString name() const;
  void SetText(const QString& text) const;
  QString text() const;
  void SetToolTip(const QString& text) const;
  QString ToolTip() const;
};

class AdoptedWindows {
 public:
  explicit AdoptedWindows(const Shape& shape);
  ~AdoptedWindows();

  const Shape& shape() const { return shape_; }
  int windows() const { return static_cast<int>(windows_.size()); }
  QWidget* window(int index) const { return windows_[static_cast<std::size_t>(index)].get(); }
  /// The controls of window `index`, in the shape's order.
  const std::vector<AdoptedControl>& controls(int index) const {
    return controls_[static_cast<std::size_t>(index)];
  }
  /// Delivers what the event loop would have delivered by now (layout requests, the
  /// menus' updates), untimed between iterations.
  void Settle();
  /// Whether the last control shows `language`'s caption.
  bool Shows(Language language) const;

 private:
  Shape shape_;
  std::vector<std::unique_ptr<QWidget>> windows_;
  std::vector<std::vector<AdoptedControl>> controls_;
};

}  // namespace runtimelang::bench
