/*
 * Picks the class for a control by the kind in its layout row and hands the new object to the
 * caller as owner. Classes that get the sink and index fire events under that index; text boxes
 * and frames get neither. Menus and their items have functions of their own, since they need a
 * QMenu, not a parent widget.
 */
#include "windows/qt/control_factory.h"

#include <stdexcept>

#include "windows/qt/captioned_controls.h"
#include "windows/qt/combo_control.h"
#include "windows/qt/label_control.h"
#include "windows/qt/list_control.h"
#include "windows/qt/menu_controls.h"
#include "windows/qt/text_box_controls.h"

namespace runtimelang::forms::qt {

std::unique_ptr<QtControl> MakeWidgetControl(const ControlLayout& layout, int index,
                                             QWidget* parent, EventSink& sink) {
  switch (layout.kind) {
    case ControlKind::Label:
      return std::make_unique<LabelControl>(layout, index, parent, sink);
    case ControlKind::TextBox:
      if (layout.flags & kMultiLine) return std::make_unique<PlainTextControl>(layout, parent);
      return std::make_unique<LineEditControl>(layout, parent);
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
      return std::make_unique<ButtonControl>(layout, index, parent, sink);
    case ControlKind::ComboBox:
      return std::make_unique<ComboControl>(layout, index, parent, sink);
    case ControlKind::ListBox:
      return std::make_unique<ListControl>(layout, index, parent, sink);
    case ControlKind::Frame:
      return std::make_unique<FrameControl>(layout, parent);
    case ControlKind::Menu:
    case ControlKind::MenuItem:
    case ControlKind::Separator:
      break;
  }
  // The three menu kinds end up here. With no default label, a compiler can warn when a kind added
  // to the enum has no case.
  throw std::invalid_argument("no widget for the kind of control " + text::ToUtf8(layout.name));
}

std::unique_ptr<QtControl> MakeMenuControl(QMenu* menu, int index, EventSink& sink) {
  return std::make_unique<MenuControl>(menu, index, sink);
}

std::unique_ptr<QtControl> MakeMenuItemControl(const ControlLayout& layout, int index, QMenu* menu,
                                               EventSink& sink) {
  // The constructor takes the menu before the index, the other way round from this function.
  return std::make_unique<MenuItemControl>(layout, menu, index, sink);
}

}  // namespace runtimelang::forms::qt
