// Closing the main window, by any of its ways, unloads both windows and ends the program.

#include <QAction>
#include <QDialog>
#include <QTest>

#include "demo_fixture.h"

namespace runtimelang::demo::testing {
namespace {

using ClosingTest = DemoTest;

// Enter on a check box or a list presses cmdApply, the kDefault button, and Esc presses cmdCancel,
// the kCancel button, wherever the focus is. Both handlers unload the window.
TEST_F(ClosingTest, EnterAndEscEndTheProgram) {
  const struct {
    const char16_t* focus;
    Qt::Key key;
  } cases[] = {
      {u"cmdApply", Qt::Key_Return}, {u"chOntop", Qt::Key_Return},  {u"Combo1", Qt::Key_Enter},
      {u"cmbLang", Qt::Key_Return},  {u"cmdApply", Qt::Key_Escape}, {u"chScrFlip", Qt::Key_Escape},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text::ToUtf8(c.focus) + " " + std::to_string(c.key));
    // Each case ends its program, so each gets a toolkit and a program of its own. They share the
    // fixture's directory, while the fixture's own program is never started here.
    forms::qt::QtToolkit toolkit(u"Language demo", text::FromUtf8(dir_.string()));
    forms::Program program(toolkit);
    frmMain& main = program.Get<frmMain>();
    main.Show();
    QWidget* focus = forms::qt::WidgetOf(main, c.focus);
    focus->setFocus();
    QTest::keyClick(focus, c.key);
    EXPECT_TRUE(program.HasEnded());
    EXPECT_FALSE(main.IsLoaded());
    // The Load event of the main window had loaded the about window, hidden, to translate it.
    // Form_Unload has to unload it as well, or a window would remain loaded and the program would
    // not end.
    EXPECT_FALSE(program.Get<frmAbout>().IsLoaded());
  }
}

// A focused button takes Enter for itself, ahead of the default button cmdApply, which would have
// closed the window.
TEST_F(ClosingTest, EnterOnAnotherButtonPressesThatButton) {
  Start();
  QWidget* test = Widget(Main(), u"Command2");
  test->setFocus();
  // The text of Text1 is among the exceptions a language file can set, so a typed value serves as
  // a marker that applying a language could overwrite.
  Main().Controls(u"Text1").Let(u"Text", u"typed");
  QTest::keyClick(test, Qt::Key_Return);
  EXPECT_FALSE(program_.HasEnded());
  // Tested with no language chosen: no file to apply, so nothing changes.
  EXPECT_EQ(Main().Controls(u"Text1").Get(u"Text"), u"typed");
}

// The two buttons and the menu item call Unload from their handlers, while the close box starts
// from Qt's side. All four must pass through Form_Unload, which takes the about window along; the
// count of zero loaded windows checks that.
TEST_F(ClosingTest, EveryClosingCommandEndsTheProgram) {
  const struct {
    const char* what;
    std::function<void(frmMain&)> close;
  } cases[] = {
      {"Применить",
       [](frmMain& w) { QTest::mouseClick(forms::qt::WidgetOf(w, u"cmdApply"), Qt::LeftButton); }},
      {"Отменить",
       [](frmMain& w) { QTest::mouseClick(forms::qt::WidgetOf(w, u"cmdCancel"), Qt::LeftButton); }},
      {"Выйти", [](frmMain& w) { forms::qt::ActionOf(w, u"mnuQuit")->trigger(); }},
      {"close box", [](frmMain& w) { forms::qt::DialogOf(w)->close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forms::qt::QtToolkit toolkit(u"Language demo", text::FromUtf8(dir_.string()));
    forms::Program program(toolkit);
    frmMain& main = program.Get<frmMain>();
    main.Show();
    c.close(main);
    EXPECT_TRUE(program.HasEnded());
    EXPECT_EQ(program.LoadedWindows(), 0);
    EXPECT_EQ(program.exit_code(), 0);
  }
}

// The constructor of frmMain connects only mnuQuit and mnuAbout, so triggering these items runs no
// handler of the window.
TEST_F(ClosingTest, OtherMenuItemsDoNothing) {
  Start();
  for (const char16_t* item : {u"mnuNew", u"mnuSave", u"mnuSaveA", u"mnuIndex"}) {
    forms::qt::ActionOf(Main(), item)->trigger();
  }
  EXPECT_TRUE(Main().IsVisible());
  EXPECT_FALSE(forms::qt::ActionOf(Main(), u"mnuIndex")->isEnabled());
}

}  // namespace
}  // namespace runtimelang::demo::testing
