#pragma once
// A control as its window's handlers use it: the late-bound Object, and the looks
// that a handler may change at run time.

#include "forms/control_kind.h"
#include "windows/color.h"
#include <runtimelang/object.h>

namespace runtimelang::forms {

class Control : public Object {
 public:
  virtual ControlKind Kind() const = 0;

  /// The background colour, shown at once. Raises RuntimeError 438 for a menu or menu item.
  virtual void SetBackColor(Color color) = 0;

  /// Bold or regular text, shown at once. Raises RuntimeError 438 for a menu or menu item.
  virtual void SetFontBold(bool bold) = 0;
};

}  // namespace runtimelang::forms
