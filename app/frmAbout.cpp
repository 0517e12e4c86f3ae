#include "app/frmAbout.h"

namespace runtimelang::demo {

using forms::Event;

frmAbout::frmAbout(forms::Program& program)
    : Window(program, Layout()), Label1(Controls(u"Label1")), Label3(Controls(u"Label3")) {
  On(u"Form", Event::MouseMove, &frmAbout::Form_MouseMove);
  On(u"Label1", Event::MouseMove, &frmAbout::Label1_MouseMove);
  On(u"Label1", Event::MouseDown, &frmAbout::Label1_MouseDown);
  On(u"Label1", Event::MouseUp, &frmAbout::Label1_MouseUp);
  On(u"Label1", Event::Click, &frmAbout::Label1_Click);
}

void frmAbout::Form_Load() { Label3.Let(u"Caption", kCreditLine); }

// Label1 is a button for the mouse: lit while the pointer is on it, until the pointer
// moves over the bare window; bold while pressed; a click closes the window.
void frmAbout::Form_MouseMove() { Label1.SetBackColor(forms::Color::ButtonFace()); }

void frmAbout::Label1_MouseMove() { Label1.SetBackColor(forms::Color::Rgb(0, 255, 255)); }

void frmAbout::Label1_MouseDown() { Label1.SetFontBold(true); }

void frmAbout::Label1_MouseUp() { Label1.SetFontBold(false); }

void frmAbout::Label1_Click() { Unload(); }

}  // namespace runtimelang::demo
