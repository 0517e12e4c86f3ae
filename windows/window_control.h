#pragma once
// A control of a Window as the program holds it: it outlives the widgets, checks what
// its kind answers, and loads its window when touched.

#include <cstddef>

#include "windows/control.h"
#include "windows/window_host.h"

namespace runtimelang::forms {

/// What a control needs of its window: the realisation's window, loaded first.
class ControlOwner {
 public:
  virtual WindowHost& Host() = 0;

 protected:
  ~ControlOwner() = default;
};

class WindowControl final : public Control {
 public:
  /// `name` stays valid as long as the window.
  WindowControl(ControlOwner& window, std::size_t index, ControlKind kind, TextView name)
      : window_(&window), index_(index), kind_(kind), name_(name) {}

  Text Get(TextView property) override;
  void GetInto(TextView property, Text& value) override;
  bool Has(TextView property) override;
  void Let(TextView property, const Text& value) override;
  void Call(TextView method, const Text& argument) override;
  ControlKind Kind() const override { return kind_; }
  void SetBackColor(Color color) override;
  void SetFontBold(bool bold) override;

 private:
  ControlOwner* window_;
  std::size_t index_;
  ControlKind kind_;
  TextView name_;
};

}  // namespace runtimelang::forms
