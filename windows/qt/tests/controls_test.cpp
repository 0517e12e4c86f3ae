// The controls as the Qt runtime builds them from a window's table: what each kind
// answers by name, where it stands, and what its widget shows.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "forms/qt/qt_text.h"
#include "test_window.h"

namespace runtimelang::forms::qt::testing {
namespace {

using ControlsTest = ProgramTest;

// What the widget of a control shows as its Caption or Text.
QString Shown(QObject* object) {
  // The first class that fits decides, since qobject_cast answers null for an object of another
  // class. A new kind of control needs its own branch here, or its tests compare against "<unknown
  // widget>".
  if (auto* label = qobject_cast<QLabel*>(object)) return label->text();
  if (auto* line = qobject_cast<QLineEdit*>(object)) return line->text();
  if (auto* lines = qobject_cast<QPlainTextEdit*>(object)) return lines->toPlainText();
  // QPushButton and QCheckBox both derive from QAbstractButton, so one branch serves cmdOk and
  // chkIn.
  if (auto* button = qobject_cast<QAbstractButton*>(object)) return button->text();
  if (auto* combo = qobject_cast<QComboBox*>(object)) return combo->currentText();
  // An entry must be current before this is called, because currentItem() is null while nothing is
  // chosen. The caller below sets Text to "beta" first.
  if (auto* list = qobject_cast<QListWidget*>(object)) return list->currentItem()->text();
  if (auto* frame = qobject_cast<QGroupBox*>(object)) return frame->title();
  if (auto* menu = qobject_cast<QMenu*>(object)) return menu->title();
  if (auto* action = qobject_cast<QAction*>(object)) return action->text();
  return QStringLiteral("<unknown widget>");
}

// WidgetOf is asked first because it answers null for a control without a widget. Menu items and
// separators then come back as their QAction, while a top menu is already found as a QMenu.
QObject* ObjectOf(Window& window, TextView name) {
  if (QWidget* widget = WidgetOf(window, name)) return widget;
  return ActionOf(window, name);
}

// Each row of the table is one control, with flags for what it must support. What a flag denies
// must fail with kErrNotSupported, so a property that a kind gains by accident fails the test as
// surely as one it loses.
TEST_F(ControlsTest, EachKindAnswersExactlyItsPropertiesAndShowsWhatIsSet) {
  const struct {
    const char16_t* name;
    bool caption, tool_tip, add_item;  // without a Caption, a control has a Text
    const char16_t* value = u"Новое «значение»";
  } cases[] = {
      {u"lblAuto", true, true, false},
      {u"txtLine", false, true, false},
      {u"txtLines", false, true, false},
      {u"cmdOk", true, true, false},
      {u"cmbPick", false, true, true, u"two"},  // a pick-only list takes its entries only
      {u"lstPick", false, true, true, u"beta"},
      {u"fraBox", true, true, false},
      {u"chkIn", true, true, false},
      {u"mnuTop", true, false, false},
      {u"mnuGo", true, false, false},
      {u"mnuLine", true, false, false, u"&Дальше"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text::ToUtf8(c.name));
    Control& control = window().Controls(c.name);
    EXPECT_EQ(control.Get(u"name"), c.name);
    // Name can be read but not written. Reading it as "name" above also shows that the case of a
    // property's name does not matter.
    EXPECT_EQ(ErrorOf([&] { control.Let(u"Name", u"other"); }), kErrNotSupported);
    EXPECT_EQ(ErrorOf([&] { control.Get(u"Value"); }), kErrNotSupported);

    const char16_t* own = c.caption ? u"Caption" : u"Text";
    const Text value = c.value;
    control.Let(own, value);
    EXPECT_EQ(control.Get(own), value);
    // Get could answer from a stored copy, so the widget is asked as well. For mnuLine this works
    // because a caption other than a dash turns the separator into an ordinary item that draws its
    // text.
    EXPECT_EQ(Shown(ObjectOf(window(), c.name)), ToQString(value));
    // A control has either a Caption or a Text, and asking for the other one is an error rather
    // than an empty answer.
    EXPECT_EQ(ErrorOf([&] { control.Get(c.caption ? u"Text" : u"Caption"); }), kErrNotSupported);

    // ErrorOf gives 0 when the call raises nothing, so one comparison covers both the kinds that
    // take a tool tip and the menu kinds that refuse it.
    EXPECT_EQ(ErrorOf([&] { control.Let(u"ToolTipText", u"совет"); }),
              c.tool_tip ? 0 : kErrNotSupported);
    if (c.tool_tip) {
      EXPECT_EQ(control.Get(u"TOOLTIPTEXT"), u"совет");
      EXPECT_EQ(WidgetOf(window(), c.name)->toolTip(), QStringLiteral("совет"));
    }
    // This comes last in the round, so the added entry cannot affect the checks of Text above.
    EXPECT_EQ(ErrorOf([&] { control.Call(u"AddItem", u"three"); }),
              c.add_item ? 0 : kErrNotSupported);
  }
}

// Has, Get and GetInto must agree for each of the 55 pairs of 11 controls and 5 properties. Get
// serves as the yardstick: where it raises nothing, Has must say true and GetInto must deliver the
// same value.
TEST_F(ControlsTest, EachKindTellsWhatItHasAndReadsIntoABufferAsGetReads) {
  const char16_t* controls[] = {u"lblAuto", u"txtLine", u"txtLines", u"cmdOk",
                                u"cmbPick", u"lstPick", u"fraBox",   u"chkIn",
                                u"mnuTop",  u"mnuGo",   u"mnuLine"};
  // The mixed spelling is deliberate: the lookup by name has to ignore case in Has and GetInto
  // too.
  const char16_t* properties[] = {u"Name", u"caption", u"TEXT", u"ToolTipText", u"Value"};
  for (const char16_t* name : controls) {
    Control& control = window().Controls(name);
    for (const char16_t* property : properties) {
      SCOPED_TRACE(text::ToUtf8(name) + " " + text::ToUtf8(property));
      const bool answers = ErrorOf([&] { control.Get(property); }) == 0;
      EXPECT_EQ(control.Has(property), answers);
      // The buffer starts filled so that a GetInto which appends, or leaves a tail of the old
      // contents, fails the comparison below.
      Text buffer = u"what the buffer held before, longer than any value";
      EXPECT_EQ(ErrorOf([&] { control.GetInto(property, buffer); }),
                answers ? 0 : kErrNotSupported);
      if (answers) {
        EXPECT_EQ(buffer, control.Get(property));
      }
    }
  }
}

TEST_F(ControlsTest, TextsThatBeginWithWhatLooksLikeAByteOrderMarkStayAsTheyAre) {
  // The mark stands in front of a word, in its byte-swapped form, alone, and after a letter. A
  // conversion that looks for a byte order mark would drop the first one, and would swap the bytes
  // of what follows the second.
  const Text texts[] = {u"\uFEFFМетка", u"\uFFFEМетка", u"\uFEFF", u"a\uFFFE\uFEFF"};
  for (const Text& text : texts) {
    SCOPED_TRACE(text::ToUtf8(text));
    // The expected string is built from the UTF-16 units directly, because QString::fromUtf16
    // would itself interpret a leading mark and spoil the comparison.
    const QString shown(reinterpret_cast<const QChar*>(text.data()),
                        static_cast<qsizetype>(text.size()));
    Control& label = window().Controls(u"lblAuto");
    label.Let(u"Caption", text);
    EXPECT_EQ(label.Get(u"Caption"), text);
    EXPECT_EQ(static_cast<QLabel*>(WidgetOf(window(), u"lblAuto"))->text(), shown);
    label.Let(u"ToolTipText", text);
    EXPECT_EQ(label.Get(u"ToolTipText"), text);
    window().Let(u"Caption", text);
    EXPECT_EQ(window().Get(u"Caption"), text);
  }
}

// The expected numbers are the table's divided by 15. The client area of 3000 by 1500 twips gives
// 200 by 100 pixels, and txtLine at 150, 450 sized 1200 by 285 gives 10, 30 and 80 by 19.
TEST_F(ControlsTest, StandWhereTheTableSaysAtFifteenTwipsAPixel) {
  QWidget* client = ClientOf(window());
  EXPECT_EQ(client->size(), QSize(200, 100));
  EXPECT_EQ(WidgetOf(window(), u"txtLine")->geometry(), QRect(10, 30, 80, 19));
  EXPECT_EQ(WidgetOf(window(), u"cmdOk")->geometry(), QRect(100, 70, 40, 25));

  // Inside a frame, positions count from the frame's corner.
  QWidget* inside = WidgetOf(window(), u"chkIn");
  EXPECT_EQ(inside->parentWidget(), WidgetOf(window(), u"fraBox"));
  // The table puts chkIn at 120, 240 twips, which is 8, 16 pixels from the corner of fraBox and
  // not of the window.
  EXPECT_EQ(inside->pos(), QPoint(8, 16));

  // The menu bar sits above the client area, which keeps its full size below it.
  QDialog* dialog = DialogOf(window());
  auto* menu_bar = dialog->findChild<QMenuBar*>();
  ASSERT_NE(menu_bar, nullptr);
  // The dialog is shown first so that the menu bar has its final geometry when it is measured.
  dialog->show();
  // QRect::bottom() is the last row inside the rectangle, so a client area directly below the bar
  // starts one pixel further down.
  EXPECT_GE(client->y(), menu_bar->geometry().bottom());
  EXPECT_EQ(dialog->size(), QSize(200, client->y() + 100));
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "the border is fixed";
}

TEST_F(ControlsTest, AutoSizedLabelFitsItsTextKeepingItsLeftAndTop) {
  QWidget* label = WidgetOf(window(), u"lblAuto");
  // The geometry is copied before the caption changes, and both later widths are compared with it:
  // the long caption must be wider than the loaded one, the single letter narrower.
  const QRect before = label->geometry();
  window().Controls(u"lblAuto").Let(u"Caption", u"Метка с гораздо более длинным текстом");
  EXPECT_EQ(label->pos(), before.topLeft());
  EXPECT_GT(label->width(), before.width());
  window().Controls(u"lblAuto").Let(u"Caption", u"М");
  EXPECT_EQ(label->pos(), before.topLeft());
  EXPECT_LT(label->width(), before.width());
}

TEST_F(ControlsTest, PickOnlyListChoosesNoEntryByAddingOne) {
  Control& list = window().Controls(u"cmbPick");
  auto* combo = static_cast<QComboBox*>(WidgetOf(window(), u"cmbPick"));
  EXPECT_FALSE(combo->isEditable());
  EXPECT_EQ(combo->count(), 2) << "the table's entries";
  // A QComboBox makes the first entry added to an empty list current by itself. Loading the
  // table's entries must undo or prevent that, so that Text starts empty.
  EXPECT_EQ(list.Get(u"Text"), u"");
  list.Call(u"AddItem", u"Russian.lng");
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(2), QStringLiteral("Russian.lng"));
  // Index -1 is Qt's value for no current entry, so the added file name is offered but not chosen.
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(list.Get(u"Text"), u"");

  combo->setCurrentIndex(1);
  EXPECT_EQ(list.Get(u"Text"), u"two");
  list.Call(u"AddItem", u"four");
  EXPECT_EQ(list.Get(u"Text"), u"two") << "adding keeps the chosen entry";
  // A pick-only list refuses a Text that is not among its entries, and here the refusal is error
  // 383.
  EXPECT_EQ(ErrorOf([&] { list.Let(u"Text", u"no such entry"); }), 383);
}

TEST_F(ControlsTest, LockedMultiLineBoxKeepsCrLfWrapsAndScrollsVerticallyOnly) {
  Control& box = window().Controls(u"txtLines");
  auto* edit = static_cast<QPlainTextEdit*>(WidgetOf(window(), u"txtLines"));
  EXPECT_EQ(box.Get(u"Text"), u"один\r\nдва\r\n");
  // The widget itself holds bare LF line ends. The control turns them into CR LF when Text is
  // read, so the two strings differ although they are the same lines.
  EXPECT_EQ(edit->toPlainText(), QStringLiteral("один\nдва\n"));
  EXPECT_TRUE(edit->isReadOnly());
  // A locked box can still be selected from the keyboard, which Qt ties to this flag and not to
  // isReadOnly().
  EXPECT_TRUE(edit->textInteractionFlags() & Qt::TextSelectableByKeyboard);
  EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  // Blanks before a line end, a line of blanks and a final line end are what a conversion might
  // trim, so they have to come back unchanged.
  const Text trailing = u"строка с пробелом в конце \r\n  \r\n";
  box.Let(u"Text", trailing);
  EXPECT_EQ(box.Get(u"Text"), trailing);
}

// The darkest pixel the menu paints in the row of `action`: text is drawn in the
// palette's text colour, a separator's line far lighter.
int DarkestInRow(QMenu* menu, QAction* action) {
  // The menu has not been popped up here, so it is given its full size first; grab() then paints
  // it without showing it.
  menu->adjustSize();
  const QImage picture = menu->grab().toImage();
  // Cutting the row to the picture keeps pixel() within its bounds. An empty row would leave the
  // result at 255, the lightest value.
  const QRect row = menu->actionGeometry(action).intersected(picture.rect());
  int darkest = 255;
  for (int y = row.top(); y <= row.bottom(); ++y) {
    for (int x = row.left(); x <= row.right(); ++x) {
      darkest = std::min(darkest, QColor(picture.pixel(x, y)).lightness());
    }
  }
  return darkest;
}

TEST_F(ControlsTest, SeparatorIsAMenuItemCaptionedWithADashThatDrawsOnlyItsLine) {
  Control& item = window().Controls(u"mnuLine");
  QAction* action = ActionOf(window(), u"mnuLine");
  auto* menu = static_cast<QMenu*>(WidgetOf(window(), u"mnuTop"));
  const int text_lightness = menu->palette().color(QPalette::Text).lightness();
  const int background_lightness = menu->palette().color(QPalette::Window).lightness();
  // The middle between text and background separates the two cases in light and dark enough
  // palettes alike: with text at 0 and background at 240 the limit is 120, and a caption must
  // paint something darker than that.
  const int halfway = (text_lightness + background_lightness) / 2;

  // The second round starts from a dash set at run time, so it shows that an item captioned with a
  // dash again becomes the same separator as one loaded from the table.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as loaded" : "captioned again");
    EXPECT_EQ(item.Get(u"Caption"), u"-");
    EXPECT_TRUE(action->isSeparator());
    EXPECT_EQ(action->text(), QString()) << "a separator's caption is never drawn";
    EXPECT_GT(DarkestInRow(menu, action), halfway) << "something dark beside the line";

    item.Let(u"Caption", u"&Дальше");
    EXPECT_FALSE(action->isSeparator());
    EXPECT_EQ(action->text(), QStringLiteral("&Дальше"));
    EXPECT_LT(DarkestInRow(menu, action), halfway) << "an ordinary item shows its caption";
    item.Let(u"Caption", u"-");
  }
}

TEST_F(ControlsTest, DisabledMenuItemShowsItsShortcutAndDoesNothing) {
  QAction* help = ActionOf(window(), u"mnuHelp");
  EXPECT_FALSE(help->isEnabled());
  EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
  // QAction::trigger() does nothing on a disabled action. The count of 1 below therefore belongs
  // to mnuGo, whose handler raises menu_clicks.
  help->trigger();
  QAction* go = ActionOf(window(), u"mnuGo");
  go->trigger();
  EXPECT_EQ(window().menu_clicks, 1);
}

TEST_F(ControlsTest, BackColourAndBoldShowAtOnce) {
  Control& label = window().Controls(u"lblAuto");
  auto* widget = static_cast<QLabel*>(WidgetOf(window(), u"lblAuto"));
  label.SetBackColor(Color::Rgb(0, 255, 255));
  // A label paints no background of its own unless this is on, so a palette colour alone would not
  // be seen.
  EXPECT_TRUE(widget->autoFillBackground());
  EXPECT_EQ(widget->palette().color(widget->backgroundRole()), QColor(0, 255, 255));
  label.SetBackColor(Color::ButtonFace());
  // ButtonFace must follow the application's palette rather than a fixed colour. The widget's own
  // backgroundRole() is used so that the test reads the colour that is really painted.
  EXPECT_EQ(widget->palette().color(widget->backgroundRole()),
            QApplication::palette().color(QPalette::Button));
  label.SetFontBold(true);
  EXPECT_TRUE(widget->font().bold());
  label.SetFontBold(false);
  EXPECT_FALSE(widget->font().bold());

  // Both kinds of menu control refuse font and colour with an error instead of ignoring the call.
  EXPECT_EQ(ErrorOf([&] { window().Controls(u"mnuGo").SetFontBold(true); }), kErrNotSupported);
  EXPECT_EQ(ErrorOf([&] { window().Controls(u"mnuTop").SetBackColor(Color::ButtonFace()); }),
            kErrNotSupported);
}

TEST_F(ControlsTest, CollectionIsTheTableInOrderMenusIncluded) {
  ControlCollection& controls = window().Controls();
  const auto& table = TestWindow::Layout().controls;
  // The loop indexes the table by the collection's count, so a difference has to stop the test
  // here.
  ASSERT_EQ(controls.Count(), static_cast<std::int32_t>(table.size()));
  for (std::int16_t i = 0; i < controls.Count(); ++i) {
    EXPECT_EQ(controls.Item(i).Get(u"Name"), table[static_cast<std::size_t>(i)].name);
  }
  // Indexes run from 0 to Count() - 1. With the 13 controls of the table, 13 and -1 are the
  // nearest ones outside.
  EXPECT_EQ(ErrorOf([&] { controls.Item(controls.Count()); }), kErrSubscript);
  EXPECT_EQ(ErrorOf([&] { controls.Item(-1); }), kErrSubscript);
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing
