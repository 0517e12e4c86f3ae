// The main window as data: attributes, then the controls in the order of the window's
// control collection. Positions and sizes in twips, relative to the client area or to
// the frame that holds the control.

#include "app/frmMain.h"

namespace runtimelang::demo {
namespace {

using enum forms::ControlKind;
using namespace forms;  // the control flags

ControlLayout MenuBarMenu(Text name, Text caption) {
  // Leaves `.parent` at its default, which sets a menu apart from its entries. Its name is the
  // string that MenuEntry and MenuSeparator take as `menu`, so renaming a menu means changing
  // every row that names it.
  return {.name = std::move(name), .kind = ControlKind::Menu, .text = std::move(caption)};
}

// Flags come before the shortcut, so an entry with a shortcut and no attributes still has to pass
// kNone. In the table only mnuIndex gives both: kDisabled and F1.
ControlLayout MenuEntry(Text name, Text caption, Text menu, std::uint32_t flags = kNone,
                        Text shortcut = {}) {
  // Designated initializers must follow the order in which ControlLayout declares its members, or
  // this does not compile. Members not named here, such as the position and size, keep their
  // defaults.
  return {.name = std::move(name),
          .kind = ControlKind::MenuItem,
          .text = std::move(caption),
          .flags = flags,
          .parent = std::move(menu),
          .shortcut = std::move(shortcut)};
}

// A separator takes a place in the control collection like any other row, so it has a name of its
// own (SePor1, SePor2) and counts when controls are reached by index.
ControlLayout MenuSeparator(Text name, Text menu) {
  return {.name = std::move(name),
          .kind = ControlKind::Separator,
          .text = u"-",
          .parent = std::move(menu)};
}

}  // namespace

// Built on the first call and kept until the program exits, so the constructor can hand the
// reference to its Window base before any member of frmMain exists. The constructor finds controls
// by these names, so a renamed row must be renamed there too. Row order and tab order are
// independent: cmdApply is the twelfth row, index 11, yet has tab 0. A control with a parent is
// placed from that frame's corner: chOntop at 120, 240 in Frame1, itself at 0, 120, stands at 120,
// 360 of the client area.
const FormLayout& frmMain::Layout() {
  // clang-format off
  static const FormLayout kLayout{
      .name = u"frmMain",
      .caption = u"Quorvane приложение",
      .border = FormBorder::FixedSingle,
      .client_width = 4875, .client_height = 2175,
      .position = FormPosition::SystemDefault,
      .show_in_taskbar = true,
      .controls = {
        // name        kind           text                        left   top  width height tab  attributes  parent      tooltip
        {u"Text1",     TextBox,       u"Текстовое поле",             0, 1320, 2535,  285, 13, kDisabled},
        {u"Command3",  CommandButton, u"&Об авторе",              2640, 1320, 2175,  255, 12},
        {u"Command2",  CommandButton, u"Тестировать",                0, 1920, 1215,  255, 11},
        {u"Command1",  CommandButton, u"Создать",                    0, 1680, 1215,  255, 10},
        {u"cmbLang",   ComboBox,      u"",                        2640,  960, 2175,  315,  8},
        {u"Combo1",    ComboBox,      u"",                        2640,  360, 2175,  315,  6, kNone,      u"",        u"",
                                                                  /* entries */ {u"Skin1", u"Skin2", u"Skin3"}},
        {u"cmdCancel", CommandButton, u"&Отменить",               2160, 1680, 1215,  375,  5, kCancel,    u"",        u"Выйти без сохранения изменений"},
        {u"Frame1",    Frame,         u"Приложение",                 0,  120, 2535, 1215,  1},
        {u"chFrmFlip", CheckBox,      u"Прилипать к др. формам",   120,  720, 2295,  255,  4, kNone,      u"Frame1"},
        {u"chScrFlip", CheckBox,      u"Прилипать к экрану",       120,  480, 2175,  255,  3, kNone,      u"Frame1"},
        {u"chOntop",   CheckBox,      u"Поверх всех окон",         120,  240, 2175,  255,  2, kNone,      u"Frame1"},
        {u"cmdApply",  CommandButton, u"&Применить",              3600, 1680, 1215,  375,  0, kDefault,   u"",        u"Сохранить все изменения и выйти"},
        {u"Label1",    Label,         u"Язык приложения:",        2640,  720, 1440,  195,  9, kAutoSize},
        {u"lblSkin",   Label,         u"Скин приложения:",        2640,  120, 1395,  195,  7, kAutoSize},
        // menus and their items, in menu order: name, caption, menu, attributes, shortcut
        MenuBarMenu(u"mnuFile", u"&Файл"),
        MenuEntry(u"mnuNew", u"&Новый", u"mnuFile"),
        MenuEntry(u"mnuSave", u"&Сохранить", u"mnuFile"),
        MenuEntry(u"mnuSaveA", u"Сохранить &как ...", u"mnuFile"),
        MenuSeparator(u"SePor1", u"mnuFile"),
        MenuEntry(u"mnuQuit", u"&Выйти", u"mnuFile"),
        MenuBarMenu(u"mnuHelp", u"&Помощь"),
        MenuEntry(u"mnuIndex", u"&Содержание", u"mnuHelp", kDisabled, u"F1"),
        MenuSeparator(u"SePor2", u"mnuHelp"),
        MenuEntry(u"mnuAbout", u"О программе ...", u"mnuHelp"),
      },
  };
  // clang-format on
  return kLayout;
}

}  // namespace runtimelang::demo
