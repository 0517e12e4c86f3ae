/*
 * Carries reads, writes and calls on one control to its widget. Each is checked against the
 * control's kind first, then goes through the window's Host(), which loads the window if need be,
 * to the widget at the same layout index. A refused access therefore loads nothing.
 */
#include "windows/window_control.h"

#include "text/letter_case.h"
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms {
namespace {

// An unknown name and a property the kind lacks raise the same error.
Property Checked(ControlKind kind, TextView name) {
  const auto property = PropertyByName(name);
  if (!property || !KindHas(kind, *property)) throw MakeError(kErrNotSupported);
  return *property;
}

}  // namespace

Text WindowControl::Get(TextView name) {
  Text value;
  GetInto(name, value);
  return value;
}

void WindowControl::GetInto(TextView name, Text& value) {
  const Property property = Checked(kind_, name);
  // Fetched before the branch so that reading Name, which needs no widget, still loads the window.
  WindowHost& host = window_->Host();
  if (property == Property::Name) {
    value = name_;
  } else {
    host.Control(index_).Get(property, value);
  }
}

bool WindowControl::Has(TextView name) {
  const auto property = PropertyByName(name);
  if (!property || !KindHas(kind_, *property)) return false;
  window_->Host();  // loads the window, as Get would
  return true;
}

void WindowControl::Let(TextView name, const Text& value) {
  const Property property = Checked(kind_, name);
  // Name is read-only; the ControlHost has no case for it.
  if (property == Property::Name) throw MakeError(kErrNotSupported);
  window_->Host().Control(index_).Let(property, value);
}

void WindowControl::Call(TextView method, const Text& argument) {
  // ASCII case is ignored, so "additem" matches too.
  if (!text::EqualsIgnoringAsciiCase(method, u"AddItem") || !KindHasAddItem(kind_)) {
    throw MakeError(kErrNotSupported);
  }
  window_->Host().Control(index_).AddItem(argument);
}

void WindowControl::SetBackColor(Color color) {
  if (!KindHasLooks(kind_)) throw MakeError(kErrNotSupported);
  window_->Host().Control(index_).SetBackColor(color);
}

void WindowControl::SetFontBold(bool bold) {
  if (!KindHasLooks(kind_)) throw MakeError(kErrNotSupported);
  window_->Host().Control(index_).SetFontBold(bold);
}

}  // namespace runtimelang::forms
