#pragma once
// The kinds of control the runtime builds, and which properties and methods each
// kind answers by name. Every realisation uses this one table.

#include <runtimelang/object.h>

namespace runtimelang::forms {

enum class ControlKind {
  Label,
  TextBox,
  CommandButton,
  ComboBox,  // pick-only drop-down list
  ListBox,
  Frame,
  CheckBox,
  Menu,       // a menu on the menu bar
  MenuItem,   // an item of a menu
  Separator,  // a menu item whose caption is "-"
};

/// Whether a control of `kind` has `property`. Every kind has `Name`.
constexpr bool KindHas(ControlKind kind, Property property) {
  switch (property) {
    case Property::Name:
      return true;
    case Property::Caption:
      return kind != ControlKind::TextBox && kind != ControlKind::ComboBox &&
             kind != ControlKind::ListBox;
    case Property::Text:
      return kind == ControlKind::TextBox || kind == ControlKind::ComboBox ||
             kind == ControlKind::ListBox;
    case Property::ToolTipText:
      return kind != ControlKind::Menu && kind != ControlKind::MenuItem &&
             kind != ControlKind::Separator;
  }
  return false;
}

/// Whether a control of `kind` has a background colour and a font that a handler can
/// change; menus and their items take the system's.
constexpr bool KindHasLooks(ControlKind kind) {
  return kind != ControlKind::Menu && kind != ControlKind::MenuItem &&
         kind != ControlKind::Separator;
}

/// Whether a control of `kind` answers the method `AddItem`.
constexpr bool KindHasAddItem(ControlKind kind) {
  return kind == ControlKind::ComboBox || kind == ControlKind::ListBox;
}

}  // namespace runtimelang::forms
