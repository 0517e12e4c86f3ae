// The life of a window object: loaded hidden at the first touch, unloaded with every
// text put on it, loaded anew from its table; the program ends with its last window or
// at an error that no handler traps.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "forms/qt/testing/modal_answers.h"
#include "test_window.h"

namespace runtimelang::forms::qt::testing {
namespace {

using LifeCycleTest = ProgramTest;

// Get makes the window object on first use and then answers the same one. Making it builds no
// widgets and runs no Form_Load, so the program still counts no loaded window.
TEST_F(LifeCycleTest, OneObjectPerWindowClassMadeWithoutLoading) {
  TestWindow& first = program_.Get<TestWindow>();
  EXPECT_EQ(&program_.Get<TestWindow>(), &first);
  EXPECT_NE(static_cast<Window*>(&program_.Get<EmptyWindow>()), static_cast<Window*>(&first));
  EXPECT_FALSE(first.IsLoaded());
  EXPECT_EQ(first.loads, 0);
  EXPECT_EQ(program_.LoadedWindows(), 0);
}

TEST_F(LifeCycleTest, AnyTouchOfTextsOrControlsLoadsTheWindowHiddenOnce) {
  const struct {
    const char* touch;
    std::function<void(TestWindow&)> action;
  } cases[] = {
      {"window Name", [](TestWindow& w) { w.Get(u"Name"); }},
      {"window Caption read", [](TestWindow& w) { w.Get(u"Caption"); }},
      {"window Caption write", [](TestWindow& w) { w.Let(u"Caption", u"x"); }},
      {"control collection", [](TestWindow& w) { w.Controls(); }},
      {"control read", [](TestWindow& w) { w.Controls(u"cmdOk").Get(u"Caption"); }},
      {"control write", [](TestWindow& w) { w.Controls(u"txtLine").Let(u"Text", u"x"); }},
      {"control method", [](TestWindow& w) { w.Controls(u"cmbPick").Call(u"AddItem", u"x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.touch);
    // Each case gets a new program, because a window already loaded by an earlier touch would hide
    // whether this one loads it.
    forms::qt::QtToolkit toolkit(u"t");
    Program program(toolkit);
    TestWindow& window = program.Get<TestWindow>();
    c.action(window);
    // The second touch must find the window loaded, which is why loads stays at 1.
    c.action(window);
    EXPECT_TRUE(window.IsLoaded());
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(program.LoadedWindows(), 1);
  }
}

TEST_F(LifeCycleTest, UnloadDropsTheWidgetsWithTheirTextsAndTheNextTouchLoadsAnew) {
  window().Let(u"Caption", u"Другой заголовок");
  window().Controls(u"cmdOk").Let(u"Caption", u"Другая кнопка");
  // QPointer becomes null when its object is deleted, so it can tell a freed dialog from one that
  // is merely hidden.
  QPointer<QDialog> first = DialogOf(window());

  window().Unload();
  EXPECT_FALSE(window().IsLoaded());
  EXPECT_EQ(window().unloads, 1);
  // The widgets are deleted by a deferred event. No event loop runs here, so it has to be
  // delivered by hand before the pointer is checked.
  FreeDropped();
  EXPECT_TRUE(first.isNull()) << "the widgets are freed";

  // Reading the caption loads the window again from its layout, which is why the texts set above
  // are gone and loads reaches 2.
  EXPECT_EQ(window().Get(u"Caption"), u"Тест");
  EXPECT_EQ(window().Controls(u"cmdOk").Get(u"Caption"), u"&Да");
  EXPECT_EQ(window().loads, 2);
  EXPECT_NE(DialogOf(window()), first.data());
}

TEST_F(LifeCycleTest, UnloadHandlerMayCancel) {
  window().Show();
  window().cancel_unload = true;
  window().Unload();
  EXPECT_TRUE(window().IsVisible());
  DialogOf(window())->close();  // the close box
  EXPECT_TRUE(window().IsLoaded());
  // Both the call of Unload and the close box ran the handler, and each was cancelled.
  EXPECT_EQ(window().unloads, 2);

  window().cancel_unload = false;
  DialogOf(window())->close();
  EXPECT_FALSE(window().IsLoaded());
}

TEST_F(LifeCycleTest, ModalShowingReturnsWhenTheWindowCloses) {
  // This second window keeps the program from ending when the modal one closes, which the last
  // check relies on.
  program_.Get<EmptyWindow>().Show();
  bool was_visible_and_modal = false;
  ModalAnswers answers;
  // The answer is queued beforehand because ShowModal does not return until the window is closed,
  // and this function is what closes it.
  answers.Then([&](QWidget* modal) {
    was_visible_and_modal = modal == DialogOf(window()) && modal->isVisible();
    modal->close();
  });
  window().ShowModal();
  EXPECT_TRUE(was_visible_and_modal);
  EXPECT_FALSE(window().IsLoaded()) << "the close box unloads";
  EXPECT_FALSE(program_.HasEnded());
}

TEST_F(LifeCycleTest, ProgramEndsWhenNoWindowIsLoaded) {
  window().Show();
  program_.Get<EmptyWindow>().Show();
  // Two windows are loaded; the first Unload leaves one and the program goes on, the second leaves
  // none and ends it with code 0.
  window().Unload();
  EXPECT_FALSE(program_.HasEnded());
  program_.Get<EmptyWindow>().Unload();
  EXPECT_TRUE(program_.HasEnded());
  EXPECT_EQ(program_.exit_code(), 0);
}

// An exception leaves on_ok through the Click handler, and the program shows it in a message box.
// A runtime error shows its own number and text; another std::exception shows as number 51 with
// its what().
TEST_F(LifeCycleTest, ErrorReachingAHandlersTopIsShownAndEndsTheProgram) {
  const struct {
    const char* what;
    std::function<void()> raise;
    QString message;
  } cases[] = {
      {"runtime error", [] { throw MakeError(kErrNotSupported); },
       "Run-time error '438':\n\nObject doesn't support this property or method"},
      {"overflow", [] { throw MakeError(kErrOverflow); }, "Run-time error '6':\n\nOverflow"},
      {"other failure", [] { throw std::runtime_error("broken"); },
       "Run-time error '51':\n\nbroken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forms::qt::QtToolkit toolkit(u"Test title");
    Program program(toolkit);
    TestWindow& window = program.Get<TestWindow>();
    // With a second window loaded, the count of 0 below shows that the error ends the program for
    // both.
    program.Get<EmptyWindow>().Show();
    window.Show();
    window.on_ok = c.raise;
    {
      ModalAnswers answers;
      // The press of OK is queued first, since click() runs the handler at once and returns after
      // the box is answered.
      answers.Then(PressOk());
      static_cast<QPushButton*>(WidgetOf(window, u"cmdOk"))->click();
      ASSERT_EQ(answers.seen().size(), 1u);
      EXPECT_EQ(answers.seen()[0].text, c.message);
      EXPECT_EQ(answers.seen()[0].title, QStringLiteral("Test title"));
    }
    EXPECT_TRUE(program.HasEnded());
    EXPECT_EQ(program.exit_code(), 1);
    EXPECT_EQ(program.LoadedWindows(), 0);
    EXPECT_EQ(window.unloads, 0) << "ending runs no Unload handler";
  }
}

TEST_F(LifeCycleTest, ErrorInTheStartUpWindowsLoadEndsTheProgramBeforeAnyEventLoop) {
  ModalAnswers answers;
  answers.Then(PressOk());
  EXPECT_EQ(program_.Run<FailingWindow>(), 1);
  ASSERT_EQ(answers.seen().size(), 1u);
  EXPECT_EQ(answers.seen()[0].text,
            QStringLiteral("Run-time error '5':\n\nInvalid procedure call or argument"));
  // Window::Load reports the window as loaded before it runs Form_Load, so the failure has to take
  // that count back.
  EXPECT_EQ(program_.LoadedWindows(), 0);
  EXPECT_FALSE(program_.Get<FailingWindow>().IsVisible());
}

// A focused button takes Enter itself, as cmdNo does. From a control that is no button, such as
// txtLine or chkIn, Enter goes to the default button cmdOk, and Esc goes to the cancel button
// cmdNo wherever the focus is.
TEST_F(LifeCycleTest, EnterPressesTheFocusedOrDefaultButtonAndEscTheCancelButton) {
  const struct {
    const char16_t* focus;
    Qt::Key key;
    int ok, no;
  } cases[] = {
      {u"cmdOk", Qt::Key_Return, 1, 0}, {u"txtLine", Qt::Key_Return, 1, 0},
      {u"chkIn", Qt::Key_Enter, 1, 0},  {u"cmbPick", Qt::Key_Return, 1, 0},
      {u"cmdNo", Qt::Key_Return, 0, 1}, {u"cmdOk", Qt::Key_Escape, 0, 1},
      {u"chkIn", Qt::Key_Escape, 0, 1},
  };
  window().Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(text::ToUtf8(c.focus) + " " + std::to_string(c.key));
    // The counters are cleared for each case, so an expected 0 also proves that the other button
    // stayed untouched.
    window().ok_clicks = window().no_clicks = 0;
    QWidget* focus = WidgetOf(window(), c.focus);
    focus->setFocus();
    QTest::keyClick(focus, c.key);
    EXPECT_EQ(window().ok_clicks, c.ok);
    EXPECT_EQ(window().no_clicks, c.no);
  }
}

// A QDialog closes itself on Esc by default. A window without a cancel button must suppress that
// and stay visible.
TEST_F(LifeCycleTest, WithoutDefaultOrCancelButtonEnterAndEscDoNothing) {
  EmptyWindow& empty = program_.Get<EmptyWindow>();
  empty.Show();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QTest::keyClick(DialogOf(empty), key);
    EXPECT_TRUE(empty.IsVisible());
  }
}

TEST_F(LifeCycleTest, FocusStartsOnTheFirstPlaceOfTheTabOrderThatTakesIt) {
  window().Show();
  // lblAuto stands first in the tab order with 0 but takes no focus, so it goes to txtLine with 1.
  EXPECT_EQ(DialogOf(window())->focusWidget(), WidgetOf(window(), u"txtLine"));
  // A label's access key moves the focus on to the next control that takes it.
  EXPECT_EQ(static_cast<QLabel*>(WidgetOf(window(), u"lblAuto"))->buddy(),
            WidgetOf(window(), u"txtLine"));
}

// Moving a window before it first shows tells the window manager that the user chose
// the place, and it stops placing the window itself.
TEST_F(LifeCycleTest, WindowTheSystemPlacesIsNotMovedWhenFirstShown) {
  QWidget* dialog = ClientOf(window())->window();
  const QPoint built = dialog->pos();
  window().Show();
  // A move may arrive only with the pending events, so these are handled before the positions are
  // compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog->pos(), built);
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing
