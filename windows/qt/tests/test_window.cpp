/*
 * Builds the windows that the runtime's tests run against, from constant layout tables and a few
 * counting handlers. A test asks its program for a window, whose first touch builds the widgets
 * from the table. Clicks then come back through the handlers bound in the constructor. The tests
 * compare positions, texts and order with literal numbers, so a change in the table needs a
 * matching change there.
 */
#include "test_window.h"

namespace runtimelang::forms::qt::testing {

using enum ControlKind;

TestWindow::TestWindow(Program& program) : Window(program, Layout()) {
  On(u"cmdOk", Event::Click, [this] {
    // The click is counted before on_ok runs, so it counts even when on_ok throws. on_ok is looked
    // up at the click, which lets a test set it after the window is made.
    ++ok_clicks;
    if (on_ok) on_ok();
  });
  On(u"cmdNo", Event::Click, [this] { ++no_clicks; });
  On(u"mnuGo", Event::Click, [this] { ++menu_clicks; });
}

// The function-local static gives all callers the same table, which outlives the windows made from
// it. The order of the rows is also the order of the control collection.
const FormLayout& TestWindow::Layout() {
  // clang-format off
  static const FormLayout kLayout{
      .name = u"frmTest",
      .caption = u"Тест",
      .client_width = 3000, .client_height = 1500,
      .controls = {
        // name        kind           text          left  top  width height tab  attributes                         parent     tooltip
        {u"lblAuto",  Label,         u"Метка",      150, 150,  600,  195, 0, kAutoSize},
        {u"txtLine",  TextBox,       u"строка",     150, 450, 1200,  285, 1, kNone,                             u"",       u"подсказка"},
        {u"txtLines", TextBox,       u"один\r\nдва\r\n", 150, 750, 1200, 600, 2, kMultiLine | kLocked | kVScroll},
        {u"cmdOk",    CommandButton, u"&Да",       1500, 1050, 600,  375, 3, kDefault},
        {u"cmdNo",    CommandButton, u"&Нет",      2250, 1050, 600,  375, 4, kCancel},
        {u"cmbPick",  ComboBox,      u"",          1500, 750, 1350,  315, 5, kNone,                             u"",       u"",
                                                   /* entries */ {u"one", u"two"}},
        {u"lstPick",  ListBox,       u"",           150, 1050, 1200,  400, 8, kNone,                             u"",       u"",
                                                   /* entries */ {u"alpha", u"beta"}},
        {u"fraBox",   Frame,         u"Рамка",     1500, 60,  1350,  600, 6},
        {u"chkIn",    CheckBox,      u"Внутри",     120, 240, 1200,  255, 7, kNone,                             u"fraBox"},
        {u"mnuTop",   Menu,          u"&Меню"},
        {u"mnuGo",    MenuItem,      u"&Вперёд",      0,   0,    0,    0, -1, kNone,                            u"mnuTop"},
        {u"mnuLine",  Separator,     u"-",            0,   0,    0,    0, -1, kNone,                            u"mnuTop"},
        {u"mnuHelp",  MenuItem,      u"&Справка",     0,   0,    0,    0, -1, kDisabled,                        u"mnuTop", u"", {}, u"F1"},
      },
  };
  // clang-format on
  return kLayout;
}

// The lambda is called on the spot and answers a static layout, so the reference handed to Window
// stays valid after construction.
EmptyWindow::EmptyWindow(Program& program)
    : Window(program, []() -> const FormLayout& {
        static const FormLayout kLayout{
            .name = u"frmEmpty", .caption = u"Пусто", .client_width = 1500, .client_height = 750};
        return kLayout;
      }()) {}

}  // namespace runtimelang::forms::qt::testing
