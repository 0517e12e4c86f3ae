#pragma once
// The about window: a dedication, the engine's manual in a locked text box, a credit
// line, and the label "&Окей" that serves as the OK button, for the mouse alone.

#include "windows/program.h"
#include "windows/window.h"

namespace runtimelang::demo {

/// The author's handle and address, as the credit line shows them.
inline constexpr char16_t kCreditLine[] = u"Code: kestrel [kestrel@example.org]";

class frmAbout final : public forms::Window {
 public:
  explicit frmAbout(forms::Program& program);

  /// The window as designed: its attributes and controls in layout order.
  static const forms::FormLayout& Layout();

 private:
  void Form_Load() override;
  void Form_MouseMove();
  void Label1_MouseMove();
  void Label1_MouseDown();
  void Label1_MouseUp();
  void Label1_Click();

  forms::Control& Label1;
  forms::Control& Label3;
};

}  // namespace runtimelang::demo
