// Translate mode over the demonstration's own windows: a click on a button, F2, a menu
// entry, a tool tip declared as an exception and the about window's label open the
// editor, and accept writes the language file in use and shows on the window at once;
// the about window, once closed, is not loaded again by the mode.

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTreeWidget>

#include "app/translated_windows.h"
#include "demo_fixture.h"

namespace runtimelang::demo::testing {
namespace {

class DemoTranslateTest : public DemoTest {
 protected:
  // The mode starts with the program, before the main window applies Russian.lng.
  DemoTranslateTest() {
    Main().AddFollower(translated_);
    Start();
    mode_ = translated_.mode();
  }

  QWidget* Editor() const { return mode_->editor(); }
  QString EditorEntry() const {
    return Editor()->findChild<QLabel*>("translateWhere")->text().remove("<b>").remove("</b>");
  }
  void Accept(const QString& text) {
    auto* field = Editor()->findChild<QPlainTextEdit*>("translateText");
    field->setPlainText(text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  TranslatedWindows translated_{program_};
  translate::TranslateMode* mode_ = nullptr;
};

TEST_F(DemoTranslateTest, AClickOnAButtonEditsItInsteadOfPressingIt) {
  ASSERT_NE(mode_, nullptr);
  auto* test = Widget<QPushButton>(Main(), u"Command2");
  QSignalSpy clicked(test, &QPushButton::clicked);
  Click(u"Command2");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_EQ(EditorEntry(), "frmMain · Command2");
  EXPECT_TRUE(Editor()->findChild<QLabel*>("translateTemplate")->text().contains("Тестировать"));

  Accept("Проверить");
  EXPECT_EQ(Entry("Russian.lng", u"frmMain", u"Command2"), u"Проверить");
  EXPECT_EQ(test->text(), "Проверить");
  EXPECT_EQ(Bytes("Russian.lng").rfind("\xEF\xBB\xBF", 0), std::string::npos);  // still 1251
}

TEST_F(DemoTranslateTest, F2EditsTheFocusedControlAndEscLeavesItAsItWas) {
  QWidget* button = Widget(Main(), u"Command3");
  forms::qt::DialogOf(Main())->activateWindow();
  button->setFocus();
  QTest::keyClick(button, Qt::Key_F2);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorEntry(), "frmMain · Command3");
  QTest::keyClick(Editor()->findChild<QPlainTextEdit*>("translateText"), Qt::Key_Escape);
  QTest::qWait(0);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Entry("Russian.lng", u"frmMain", u"Command3"), u"&Об авторе");  // as it was
}

TEST_F(DemoTranslateTest, TheLanguageTestedIsTheOneEditedAndCtrlClickPressesTheButton) {
  Choose("German.lng");
  QTest::mouseClick(Widget(Main(), u"Command2"), Qt::LeftButton, Qt::ControlModifier);
  ASSERT_EQ(Editor(), nullptr);
  ASSERT_TRUE(mode_->Edit(*Widget(Main(), u"Command1")));
  Accept("Vorlage &anlegen");
  EXPECT_EQ(Entry("German.lng", u"frmMain", u"Command1"), u"Vorlage &anlegen");
  EXPECT_EQ(Widget<QPushButton>(Main(), u"Command1")->text(), "Vorlage &anlegen");
}

TEST_F(DemoTranslateTest, MenuEntriesToolTipsAndTheAboutWindowAreReached) {
  // An entry of the open File menu: the click edits it and quits nothing.
  auto* menu = Widget<QMenu>(Main(), u"mnuFile");
  menu->popup(forms::qt::DialogOf(Main())->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {},
                    menu->actionGeometry(forms::qt::ActionOf(Main(), u"mnuQuit")).center());
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorEntry(), "frmMain · mnuQuit");
  EXPECT_TRUE(Main().IsLoaded());
  Accept("&Закрыть");
  EXPECT_EQ(forms::qt::ActionOf(Main(), u"mnuQuit")->text(), "&Закрыть");

  // The exception: the button's tool tip beside its caption.
  ASSERT_TRUE(mode_->Edit(*Widget(Main(), u"cmdApply")));
  auto* keys = Editor()->findChild<QComboBox*>("translateKey");
  ASSERT_NE(keys, nullptr);
  ASSERT_EQ(keys->count(), 2);
  EXPECT_EQ(keys->itemText(1), "cmdApply1 (ToolTipText)");
  keys->setCurrentIndex(1);
  Accept("Сохранить и закрыть");
  EXPECT_EQ(Widget(Main(), u"cmdApply")->toolTip(), "Сохранить и закрыть");
  EXPECT_EQ(Entry("Russian.lng", u"frmMain", u"cmdApply1"), u"Сохранить и закрыть");

  // The about window, loaded hidden to be translated: its label through the panel's list.
  auto& list = *mode_->panel().findChild<QTreeWidget*>("translateEntries");
  auto& windows = *mode_->panel().findChild<QComboBox*>("translateWindows");
  windows.setCurrentIndex(windows.findText("frmAbout"));
  ASSERT_FALSE(list.findItems("Label1", Qt::MatchExactly, 1).isEmpty());
  ASSERT_TRUE(mode_->Edit(*Widget(About(), u"Label1")));
  EXPECT_EQ(EditorEntry(), "frmAbout · Label1");
  Accept("&Хорошо");
  EXPECT_EQ(Widget<QLabel>(About(), u"Label1")->text(), "&Хорошо");
}

TEST_F(DemoTranslateTest, TheAboutWindowClosedStaysClosedAndLeavesThePanelTillItShows) {
  auto& windows = *mode_->panel().findChild<QComboBox*>("translateWindows");
  ASSERT_TRUE(About().IsLoaded());  // hidden, by the first LoadLang
  EXPECT_GE(windows.findText("frmAbout"), 0);
  About().Unload();
  mode_->CaptureTemplate();  // what the mode's refresh does twice a second
  QTest::qWait(600);         // and a refresh of its own
  EXPECT_FALSE(About().IsLoaded());
  EXPECT_EQ(windows.findText("frmAbout"), -1);

  // Shown again, as designed: back in the panel, its template as it was.
  About().Show();
  mode_->CaptureTemplate();
  windows.setCurrentIndex(windows.findText("frmAbout"));
  auto& list = *mode_->panel().findChild<QTreeWidget*>("translateEntries");
  const QList<QTreeWidgetItem*> label = list.findItems("Label1", Qt::MatchExactly, 1);
  ASSERT_EQ(label.size(), 1);
  EXPECT_EQ(label.front()->text(2), "&Окей");
}

TEST_F(DemoTranslateTest, HoveringShowsWindowKeyTemplateAndTranslation) {
  ASSERT_TRUE(mode_->Edit(*Widget(Main(), u"Command3")));
  Accept("Об &авторе перевода");
  QTest::mouseMove(Widget(Main(), u"Command3"));
  QLabel* info = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          if (widget->objectName() == "translateInfo" && widget->isVisible()) {
            info = qobject_cast<QLabel*>(widget);
          }
        }
        return info != nullptr;
      }(),
      3000);
  const QString text = QTextDocumentFragment::fromHtml(info->text()).toPlainText();
  for (const char* part : {"frmMain", "Command3", "&Об авторе", "Об &авторе перевода"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " in " << text.toStdString();
  }
}

}  // namespace
}  // namespace runtimelang::demo::testing
