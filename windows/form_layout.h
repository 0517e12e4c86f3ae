#pragma once
// A window declared as data: its attributes and the table of its controls in layout
// order, with positions and sizes in twips (1/1440 inch). The realisations build
// windows from it; a window's texts come back from it whenever it is loaded anew.

#include <cstdint>
#include <vector>

#include "forms/control_kind.h"
#include <runtimelang/forms_text.h>

namespace runtimelang::forms {

/// Further attributes of a control; combine with |.
enum ControlFlag : std::uint32_t {
  kNone = 0,
  kDisabled = 1 << 0,     // greyed, takes neither the focus nor input
  kDefault = 1 << 1,      // command button pressed by Enter
  kCancel = 1 << 2,       // command button pressed by Esc
  kAutoSize = 1 << 3,     // label sizes itself to its text, keeping left and top
  kMultiLine = 1 << 4,    // text box of several lines, wrapping at its width
  kLocked = 1 << 5,       // text box that can be scrolled, selected and copied, not changed
  kVScroll = 1 << 6,      // vertical scroll bar only
  kCentred = 1 << 7,      // label text centred
  kWordWrap = 1 << 8,     // label text wraps within its width
  kBorder = 1 << 9,       // single-line border
  kButtonFace = 1 << 10,  // label background in the system's button-face colour
};

struct ControlLayout {
  Text name;
  ControlKind kind = ControlKind::Label;
  Text text;              // caption, or the text of a text box; empty for none
  int left = 0, top = 0;  // twips, relative to the client area or to the parent frame
  int width = 0, height = 0;
  int tab = -1;  // place in the tab order from 0; -1 for menu items
  std::uint32_t flags = kNone;
  Text parent;  // the frame or menu that holds it; empty for the window itself
  Text tool_tip;
  std::vector<Text> items;  // entries of a list
  Text shortcut;            // shortcut shown beside a menu item, e.g. u"F1"
};

enum class FormBorder {
  FixedSingle,  // not resizable, no minimize or maximize button, system menu and close box
  FixedTool,    // narrow title bar with a close box only, not resizable
};

enum class FormPosition {
  SystemDefault,  // where the system places a new window
  CentreOwner,    // centred over the window that opens it
};

struct FormLayout {
  Text name;
  Text caption;
  FormBorder border = FormBorder::FixedSingle;
  int client_width = 0, client_height = 0;  // twips, below the menu bar
  FormPosition position = FormPosition::SystemDefault;
  bool show_in_taskbar = true;
  std::vector<ControlLayout> controls;  // the control collection, in layout order
};

}  // namespace runtimelang::forms
