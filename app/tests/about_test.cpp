// The about window: translated with the main window, its layout's texts again after
// each load, the manual unchanged, and Label1 acting as a button for the mouse alone.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include "app/manual.h"
#include "demo_fixture.h"

namespace runtimelang::demo::testing {
namespace {

// Reads Label1 as Qt would paint it and feeds pointer moves to the window, so the tests see the
// effect of the mouse handlers on the real widgets and not only on control properties.
class AboutTest : public DemoTest {
 protected:
  // Widget casts statically, without a check at run time, so this holds only as long as Label1 is
  // realised as a QLabel.
  QLabel* Ok() { return Widget<QLabel>(About(), u"Label1"); }
  QColor OkBackground() { return Ok()->palette().color(Ok()->backgroundRole()); }
  // Taken from the application's palette and not written as fixed numbers, so the comparison holds
  // under any desktop theme.
  static QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

  /// Moves the pointer, no button pressed, to `pos` of the client area: the move goes
  /// to whatever stands there, the bare area if nothing does.
  void MoveTo(QPoint pos) {
    QWidget* client = forms::qt::ClientOf(About());
    // childAt returns null where no child stands, and the client widget itself then gets the move;
    // that is how a test reaches Form_MouseMove.
    QWidget* target = client->childAt(pos);
    if (target == nullptr) target = client;
    // The event carries the position twice: relative to the target that receives it, and on the
    // screen.
    QMouseEvent move(QEvent::MouseMove, target->mapFrom(client, pos), client->mapToGlobal(pos),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so a test can check the colour on its next line.
    QApplication::sendEvent(target, &move);
  }
  // geometry() is relative to the parent widget, which fits the client coordinates MoveTo expects
  // because no control of the about window sits in a frame.
  QPoint Centre(TextView name) {
    QWidget* widget = Widget(About(), name);
    return widget->geometry().center();
  }
};

// Applying a language changes the about window as it is loaded at that moment. The closing click
// unloads it, so the second opening builds it from the layout, in Russian, although English is
// still the language in use. Applying English once more translates it again.
TEST_F(AboutTest, ReopenedAfterClosingShowsItsLayoutTextsUntilTheNextTest) {
  Start();
  Choose("English.lng");
  Click(u"Command2");
  Text caption, ok;
  auto read = [&] {
    caption = About().Get(u"Caption");
    ok = About().Controls(u"Label1").Get(u"Caption");
  };

  WithAboutOpen(read);
  EXPECT_EQ(caption, u"About ...");
  EXPECT_EQ(ok, u"&OK");
  EXPECT_FALSE(About().IsLoaded()) << "the click on its label unloads it";

  WithAboutOpen(read);
  EXPECT_EQ(caption, u"О программе ...");
  EXPECT_EQ(ok, u"&Окей");

  Click(u"Command2");
  WithAboutOpen(read);
  EXPECT_EQ(caption, u"About ...");
}

TEST_F(AboutTest, LanguageEntryForTheCreditLineHoldsUntilTheWindowIsLoadedAnew) {
  // Written before Start, because the main window's Load event fills the list from the directory
  // and Choose fails on a name that is not listed.
  WriteLanguageFile("Credit.lng", {"[frmAbout]", "Label3=Другая строка"});
  Start();
  Choose("Credit.lng");
  Click(u"Command2");
  Text credit;
  auto read = [&] { credit = About().Controls(u"Label3").Get(u"Caption"); };
  // Form_Load sets the credit line first and the language is applied after it, so the file's entry
  // wins. Closing the window unloads it, and the next opening runs Form_Load again with no
  // language applied afterwards.
  WithAboutOpen(read);
  EXPECT_EQ(credit, u"Другая строка");
  WithAboutOpen(read);
  EXPECT_EQ(credit, kCreditLine) << "set again by its Load event";
}

TEST_F(AboutTest, ManualIsShownUnchangedInEveryLanguage) {
  Start();
  // The length counts both characters of each CR LF, so an edit to the manual, even to its line
  // ends alone, changes this number.
  EXPECT_EQ(Manual().size(), 3102u);
  EXPECT_EQ(About().Controls(u"txtManual").Get(u"Text"), Manual());
  Choose("English.lng");
  Click(u"Command2");
  EXPECT_EQ(About().Controls(u"txtManual").Get(u"Text"), Manual());
  EXPECT_TRUE(Widget<QPlainTextEdit>(About(), u"txtManual")->isReadOnly());
}

TEST_F(AboutTest, IsCentredOverTheMainWindow) {
  Start();
  WithAboutOpen([&] {
    const QPoint main_centre = forms::qt::DialogOf(Main())->frameGeometry().center();
    const QPoint about_centre = forms::qt::DialogOf(About())->geometry().center();
    // The Manhattan length adds both axes: 2 and 2 pixels off passes, 3 and 2 does not.
    EXPECT_LE((main_centre - about_centre).manhattanLength(), 4)
        << "to a pixel or two on each axis";
  });
}

TEST_F(AboutTest, PointerLightsTheOkLabelUntilItMovesOverTheBareWindow) {
  Start();
  About().Show();
  EXPECT_EQ(OkBackground(), ButtonFace());
  MoveTo(Centre(u"Label1"));
  EXPECT_EQ(OkBackground(), QColor(0, 255, 255));
  // These controls have no MouseMove handler that resets the colour; only Form_MouseMove does, and
  // it needs a move over the bare area.
  MoveTo(Centre(u"txtManual"));
  MoveTo(Centre(u"Label2"));
  EXPECT_EQ(OkBackground(), QColor(0, 255, 255)) << "controls leave it lit";
  // A point in the margin right of the text box. The box ends at 240 + 5775 = 6015 of 6255 twips;
  // at 96 dpi that is pixel 401 of 417, and the move goes to 414.
  MoveTo(QPoint(forms::qt::ClientOf(About())->width() - 3, Centre(u"txtManual").y()));
  EXPECT_EQ(OkBackground(), ButtonFace());
}

TEST_F(AboutTest, OkLabelIsBoldWhilePressedAndAClickOnItCloses) {
  Start();
  About().Show();
  const QPoint inside = Ok()->rect().center();
  const QPoint outside(-20, -20);

  QTest::mousePress(Ok(), Qt::LeftButton, {}, inside);
  EXPECT_TRUE(Ok()->font().bold());
  QTest::mouseMove(Ok(), outside);
  // The release is sent to the label although the pointer has left it, so MouseUp still clears the
  // bold while no Click follows.
  QTest::mouseRelease(Ok(), Qt::LeftButton, {}, outside);
  EXPECT_FALSE(Ok()->font().bold());
  EXPECT_TRUE(About().IsVisible()) << "released off the label: no click";

  QTest::mousePress(Ok(), Qt::RightButton, {}, inside);
  EXPECT_TRUE(Ok()->font().bold()) << "any button";
  QTest::mouseRelease(Ok(), Qt::RightButton, {}, inside);
  EXPECT_FALSE(About().IsLoaded());
  EXPECT_TRUE(Main().IsVisible());
}

// The window has no button marked kDefault or kCancel for Enter or Esc to press. Esc needs
// checking all the same, since a plain QDialog closes on it.
TEST_F(AboutTest, NeitherEnterNorEscNorTheAccessKeyCloseIt) {
  Start();
  About().Show();
  QWidget* focus = forms::qt::DialogOf(About())->focusWidget();
  // Label1 and Label2 come first in tab order, but labels take no focus, so it lands on the text
  // box with tab 2.
  EXPECT_EQ(focus, Widget(About(), u"txtManual"));
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QTest::keyClick(focus, key);
    EXPECT_TRUE(About().IsVisible());
  }
  // The access key of a QLabel moves the focus to its buddy instead of clicking the label, so
  // Alt+О leads to the manual and the window stays open.
  EXPECT_EQ(Ok()->buddy(), Widget(About(), u"txtManual"));
  // One event per key: QTest::keyClick stops at letters outside Latin-1.
  const auto letter = static_cast<Qt::Key>(u'О');
  QTest::sendKeyEvent(QTest::Press, focus, letter, QStringLiteral("о"), Qt::AltModifier);
  QTest::sendKeyEvent(QTest::Release, focus, letter, QStringLiteral("о"), Qt::AltModifier);
  EXPECT_TRUE(About().IsVisible());
  EXPECT_EQ(forms::qt::DialogOf(About())->focusWidget(), Widget(About(), u"txtManual"));
}

}  // namespace
}  // namespace runtimelang::demo::testing
