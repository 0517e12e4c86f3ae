#pragma once
// A coloured outline around what the pointer is on: four thin windows just outside the
// rectangle, so that nothing covers what the translator clicks (on X, a window over
// another one takes its clicks whatever it draws).

#include <QRect>
#include <QWidget>
#include <array>
#include <memory>

namespace runtimelang::translate {

class Outline {
 public:
  Outline();
  /// Shows the outline around `rect` (global coordinates).
  void Show(const QRect& rect);
  void Hide();
  /// Whether `widget` is one of the outline's windows.
  bool Holds(const QWidget& widget) const;

 private:
  std::array<std::unique_ptr<QWidget>, 4> edges_;
};

}  // namespace runtimelang::translate
