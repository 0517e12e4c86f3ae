// The about window as data: attributes, then the controls in the order of the
// window's control collection. Positions and sizes in twips.

#include "app/frmAbout.h"
#include "app/manual.h"

namespace runtimelang::demo {

using enum forms::ControlKind;
using namespace forms;  // the control flags

const FormLayout& frmAbout::Layout() {
  // clang-format off
  static const FormLayout kLayout{
      .name = u"frmAbout",
      .caption = u"О программе ...",
      .border = FormBorder::FixedTool,
      .client_width = 6255, .client_height = 3090,
      .position = FormPosition::CentreOwner,
      .show_in_taskbar = false,
      .controls = {
        // name          kind   text                left   top  width height tab  attributes
        {u"txtManual",  TextBox, Manual(),           240,  720, 5775, 1935,  2, kMultiLine | kLocked | kVScroll},
        {u"Label3",     Label,   kCreditLine,          0, 2880, 3015,  255,  3},
        {u"Label2",     Label,   u"Quorvane приложение с исходным кодом. Специально для forum.example.org.",
                                                     240,  120, 5775,  495,  1, kCentred | kWordWrap},
        {u"Label1",     Label,   u"&Окей",          5400, 2760,  615,  255,  0, kBorder | kCentred | kButtonFace},
      },
  };
  // clang-format on
  return kLayout;
}

}  // namespace runtimelang::demo
