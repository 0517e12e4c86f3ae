// Translate mode on the designer example's windows: what a click, a tab, a menu and the
// panel open, what accept writes and the windows show, refusals, undo, progress, and a
// translator's lngtool beside the mode.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <cstdlib>
#include <string>

#include "forms/qt/qt_text.h"
#include "planner_windows.h"
#include "testing/scratch_directory.h"
#include "translate/object_at.h"
#include <runtimelang/lang_entries.h>
#include <runtimelang/qt/translate_mode.h>

// Texts in failure messages as texts.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace runtimelang::translate {
namespace {

using testing::PlannerWindows;

// `bytes` with the line that begins with `start` replaced by `line` ("" removes it).
std::string ReplaceLine(std::string bytes, const std::string& start, const std::string& line) {
  const std::size_t at = bytes.find("\r\n" + start);
  EXPECT_NE(at, std::string::npos) << start;
  const std::size_t end = bytes.find("\r\n", at + 2);
  bytes.replace(at, end - at, line.empty() ? std::string() : "\r\n" + line);
  return bytes;
}

class TranslateModeTest : public ::testing::Test {
 protected:
  // The mode starts before the first language, so the template is the windows as
  // designed; German.lng then has one entry missing and two untranslated.
  TranslateModeTest() {
    std::string german = scratch_.Read("German.lng");
    german = ReplaceLine(german, "lblNote=", "");
    german = ReplaceLine(german, "chkVerify=", "chkVerify=&Verify after copying");
    german = ReplaceLine(german, "btnClose=", "btnClose=");
    scratch_.Write("German.lng", german);
    mode_ = std::make_unique<TranslateMode>(windows_.lang,
                                            [this] { windows_.lang.LoadLang(u"German.lng"); });
    windows_.lang.LoadLang(u"German.lng");
    windows_.main.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&windows_.main));
    // The panel follows the language in use within a refresh.
    auto* file = mode_->panel().findChild<QLabel*>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->text().endsWith("German.lng"); }, 5000));
  }

  std::optional<QString> InFile(const QString& section, const QString& key) const {
    const auto held = engine::LangFileEntries::Read(engine::LangFileInUse(windows_.lang))
                          .Find(forms::qt::FromQString(section), forms::qt::FromQString(key));
    if (!held) return std::nullopt;
    return forms::qt::ToQString(*held);
  }

  QWidget* Editor() const { return mode_->editor(); }
  // "section · key" of the entry the editor shows.
  QString EditorEntry() const {
    return Editor()->findChild<QLabel*>("translateWhere")->text().remove("<b>").remove("</b>");
  }
  QPlainTextEdit& EditorText() const {
    return *Editor()->findChild<QPlainTextEdit*>("translateText");
  }
  void Accept(const QString& text) {
    EditorText().setPlainText(text);
    QTest::keyClick(&EditorText(), Qt::Key_Return);
  }
  QString Status() const { return mode_->panel().findChild<QLabel*>("translateStatus")->text(); }
  // Runs lngtool with `arguments` in the program's directory; its exit code.
  int Lngtool(const QStringList& arguments) const {
    QProcess lngtool;
    lngtool.setWorkingDirectory(QString::fromStdString(scratch_.path().string()));
    lngtool.start(LNGTOOL, arguments);
    EXPECT_TRUE(lngtool.waitForFinished(30000));
    return lngtool.exitCode();
  }
  QTreeWidget& List() const { return *mode_->panel().findChild<QTreeWidget*>("translateEntries"); }
  QString Progress() const {
    return mode_->panel().findChild<QLabel*>("translateProgress")->text();
  }
  struct Counts {
    int translated = -1, untranslated = -1;
  };
  static Counts CountsOf(const QString& progress) {
    const QRegularExpressionMatch counts =
        QRegularExpression("^(\\d+) translated, (\\d+) untranslated").match(progress);
    EXPECT_TRUE(counts.hasMatch()) << progress.toStdString();
    return {counts.captured(1).toInt(), counts.captured(2).toInt()};
  }

  runtimelang::testing::ScratchDirectory scratch_;
  PlannerWindows windows_{scratch_.path()};
  std::unique_ptr<TranslateMode> mode_;
};

TEST_F(TranslateModeTest, AClickOpensTheEditorInsteadOfClickingAndAcceptShowsTheTextAtOnce) {
  QSignalSpy clicked(windows_.ui.btnStart, &QPushButton::clicked);
  QTest::mouseClick(windows_.ui.btnStart, Qt::LeftButton);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_EQ(EditorEntry(), "MainWindow · btnStart");
  EXPECT_EQ(EditorText().toPlainText(), "&Jetzt starten");
  EXPECT_TRUE(Editor()->findChild<QLabel*>("translateTemplate")->text().contains("Start &now"));

  Accept("&Los");
  EXPECT_EQ(InFile("MainWindow", "btnStart"), "&Los");
  EXPECT_EQ(windows_.ui.btnStart->text(), "&Los");
  QTest::qWait(0);  // the editor closes on accept
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(TranslateModeTest, F2OpensTheEditorOnTheFocusedWidget) {
  windows_.main.activateWindow();
  windows_.ui.txtSource->setFocus();
  QTest::keyClick(windows_.ui.txtSource, Qt::Key_F2);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(EditorEntry().startsWith("MainWindow · txtSource")) << EditorEntry().toStdString();
  EXPECT_EQ(windows_.ui.txtSource->text(), "~/Documents");  // the key went to the mode
}

TEST_F(TranslateModeTest, ShiftEnterBreaksTheLineEnterAcceptsAndTheFieldGrowsWithTheLines) {
  ASSERT_TRUE(mode_->Edit(*windows_.ui.btnStart));
  QPlainTextEdit& text = EditorText();
  const int one_line = text.height();
  QTest::keyClicks(&text, "zwei");  // over the selected translation
  QTest::keyClick(&text, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(&text, "Zeilen");
  EXPECT_GT(text.height(), one_line);
  EXPECT_GE(Editor()->height(), Editor()->sizeHint().height());  // the editor grew with it
  QTest::keyClick(&text, Qt::Key_Enter);  // the keypad's Enter accepts as well
  EXPECT_EQ(InFile("MainWindow", "btnStart"), "zwei\nZeilen");
  EXPECT_EQ(windows_.ui.btnStart->text(), "zwei\nZeilen");
  EXPECT_EQ(List().findItems(QString::fromUtf8("zwei \u21B5 Zeilen"), Qt::MatchExactly, 3).size(),
            1);  // one row of the list each, the line break marked
  QTest::qWait(0);
  EXPECT_EQ(Editor(), nullptr);

  // Opened again, it shows every line of the translation, and Ctrl+Enter accepts too.
  ASSERT_TRUE(mode_->Edit(*windows_.ui.btnStart));
  EXPECT_EQ(EditorText().toPlainText(), "zwei\nZeilen");
  EXPECT_GT(EditorText().height(), one_line);
  QTest::keyClick(&EditorText(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&EditorText(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(&EditorText(), "drei");
  QTest::keyClick(&EditorText(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(InFile("MainWindow", "btnStart"), "zwei\nZeilen\ndrei");
}

TEST_F(TranslateModeTest, ACtrlClickGoesToTheProgram) {
  QSignalSpy clicked(windows_.ui.btnStart, &QPushButton::clicked);
  QTest::mouseClick(windows_.ui.btnStart, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(TranslateModeTest, TabsMenusAndToolTipsAreReached) {
  // A tab's text belongs to its page; the click does not change the tab.
  QTabBar& tabs = *windows_.ui.tabs->tabBar();
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorEntry(), "MainWindow · pageSchedule");
  EXPECT_EQ(windows_.ui.tabs->currentIndex(), 0);
  Editor()->close();

  // A menu's title in the menu bar; an entry of the open menu.
  QMenuBar& bar = *windows_.main.menuBar();
  EXPECT_EQ(ObjectAt(bar, bar.actionGeometry(windows_.ui.menuFile->menuAction()).center()),
            windows_.ui.menuFile);
  windows_.ui.menuFile->popup(windows_.main.mapToGlobal(QPoint(20, 20)));
  ASSERT_TRUE(windows_.ui.menuFile->isVisible());
  QTest::mouseClick(windows_.ui.menuFile, Qt::LeftButton, {},
                    windows_.ui.menuFile->actionGeometry(windows_.ui.actionQuit).center());
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorEntry(), "MainWindow · actionQuit");
  EXPECT_FALSE(windows_.ui.menuFile->isVisible());
  Editor()->close();

  // Texts that are no widget's caption: an action's tool tip beside its text.
  ASSERT_TRUE(mode_->Edit(*windows_.ui.actionStart));
  QStringList keys;
  auto* choice = Editor()->findChild<QComboBox*>("translateKey");
  ASSERT_NE(choice, nullptr);
  for (int i = 0; i < choice->count(); ++i) keys.append(choice->itemText(i));
  EXPECT_EQ(keys, QStringList({"actionStart (Caption)", "actionStart.ToolTip (Caption)"}));
  choice->setCurrentIndex(1);
  Accept("Jetzt alles kopieren");
  EXPECT_EQ(windows_.ui.actionStart->toolTip(), "Jetzt alles kopieren");
}

TEST_F(TranslateModeTest, WhatATranslatorTypesLandsAsTyped) {
  for (const QString& text : {QString("Größe"), QString(" Start "), QString("\"quoted\""),
                              QString("&Speichern && beenden"), QString("zwei\nZeilen")}) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(mode_->Translate("MainWindow", "btnStart", text), "");
    EXPECT_EQ(InFile("MainWindow", "btnStart"), text);
    EXPECT_EQ(windows_.ui.btnStart->text(), text);
  }
  EXPECT_EQ(scratch_.Read("German.lng").rfind("\xEF\xBB\xBF", 0), 0u);  // still UTF-8
}

TEST_F(TranslateModeTest, WhatTheFileCannotHoldIsRefusedInTheEditorAndChangesNothing) {
  // Windows-1251 lacks the German letters.
  scratch_.Write("Cyrillic.lng", "[MainWindow]\r\nbtnStart=\xcf\xf3\xf1\xea\r\n");
  windows_.lang.LoadLang(u"Cyrillic.lng");
  const struct {
    QString text;
    QString why;
  } cases[] = {
      {"Größe", "encoding cannot hold"},
      {QString(300, 'x'), "300 characters long"},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.why.toStdString());
    const std::string before = scratch_.Read("Cyrillic.lng");
    ASSERT_TRUE(mode_->Edit(*windows_.ui.btnStart));
    Accept(refused.text);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->findChild<QLabel*>("translateMessage")->text().contains(refused.why))
        << Editor()->findChild<QLabel*>("translateMessage")->text().toStdString();
    EXPECT_EQ(EditorText().toPlainText(), refused.text);
    EXPECT_EQ(scratch_.Read("Cyrillic.lng"), before);
    Editor()->close();
  }
}

TEST_F(TranslateModeTest, UndoTakesTheLastEditsBackByteForByte) {
  const std::string before = scratch_.Read("German.lng");
  EXPECT_EQ(mode_->Translate("MainWindow", "btnStart", "&Los"), "");
  EXPECT_EQ(mode_->Translate("MainWindow", "lblNote", "Alte Kopien gehen."), "");  // was missing
  EXPECT_TRUE(mode_->Undo());
  EXPECT_EQ(InFile("MainWindow", "lblNote"), std::nullopt);
  EXPECT_EQ(windows_.ui.btnStart->text(), "&Los");
  EXPECT_TRUE(mode_->Undo());
  EXPECT_EQ(windows_.ui.btnStart->text(), "&Jetzt starten");
  EXPECT_EQ(scratch_.Read("German.lng"), before);
  EXPECT_FALSE(mode_->Undo());
}

TEST_F(TranslateModeTest, UndoLeavesAnEntryThatAnotherWriterChangedSince) {
  EXPECT_EQ(mode_->Translate("MainWindow", "lblNote", "Alte Kopien gehen."), "");  // was missing
  EXPECT_EQ(mode_->Translate("MainWindow", "btnStart", "&Los"), "");
  ASSERT_EQ(Lngtool({"set", "German.lng", "MainWindow", "btnStart", "Von Hand"}), 0);

  EXPECT_FALSE(mode_->Undo());
  EXPECT_EQ(InFile("MainWindow", "btnStart"), "Von Hand");
  EXPECT_TRUE(Status().contains("changed meanwhile")) << Status().toStdString();
  // The step is gone; the edit before it is the next to take back.
  EXPECT_TRUE(mode_->Undo());
  EXPECT_EQ(InFile("MainWindow", "lblNote"), std::nullopt);
  EXPECT_EQ(InFile("MainWindow", "btnStart"), "Von Hand");
  EXPECT_FALSE(mode_->Undo());
}

TEST_F(TranslateModeTest, EditsAndUndosBesideALngtoolOnTheSameEntryLeaveTheLastLngtoolWrite) {
  // However the writes fall, the mode's undo puts back what its own write replaced
  // under the lock, or nothing when lngtool wrote since: lngtool's last write stays.
  constexpr int kWrites = 15;
  QProcess translator;
  translator.setWorkingDirectory(QString::fromStdString(scratch_.path().string()));
  translator.start("sh", {"-c", QString("for i in $(seq 0 %1); do '%2' set German.lng MainWindow "
                                        "btnStart L$i || exit 1; done")
                                    .arg(kWrites - 1)
                                    .arg(LNGTOOL)});
  ASSERT_TRUE(translator.waitForStarted());
  int rounds = 0;
  do {
    EXPECT_EQ(mode_->Translate("MainWindow", "btnStart", QString("M%1").arg(rounds++)), "");
    mode_->Undo();
  } while (!translator.waitForFinished(1));  // the state follows only what is waited for
  EXPECT_EQ(translator.exitCode(), 0) << translator.readAllStandardError().toStdString();
  EXPECT_EQ(InFile("MainWindow", "btnStart"), QString("L%1").arg(kWrites - 1)) << rounds;
}

TEST_F(TranslateModeTest, ThePanelMarksWhatTheFileLacksAndGoesToTheNextUntranslated) {
  // Rows of the window: key, mark, template, translation.
  QStringList marked;
  int missing = 0;
  int nothing = 0;  // rows with no text to translate: neither marked nor counted
  for (int i = 0; i < List().topLevelItemCount(); ++i) {
    const QTreeWidgetItem& row = *List().topLevelItem(i);
    const std::optional<QString> held = InFile("MainWindow", row.text(1));
    SCOPED_TRACE(row.text(1).toStdString());
    if (row.text(1) == "txtTime.Text") {  // a time, no letters: as lngtool stats counts
      EXPECT_EQ(row.text(0), "");
      EXPECT_FALSE(held.has_value());  // though the file lacks it
      ++nothing;
      continue;
    }
    EXPECT_EQ(row.text(0) == "missing", !held.has_value());
    EXPECT_EQ(row.text(0) == "untranslated", held && (held->isEmpty() || *held == row.text(2)));
    if (row.text(0).isEmpty()) continue;
    marked.append(row.text(1));
    missing += row.text(0) == "missing";
  }
  // Those of the fixture's among them, in the window's order.
  const qsizetype verify = marked.indexOf("chkVerify"), note = marked.indexOf("lblNote"),
                  close = marked.indexOf("btnClose");
  EXPECT_TRUE(verify >= 0 && verify < note && note < close) << marked.join(' ').toStdString();
  const int total = List().topLevelItemCount() - nothing;
  EXPECT_EQ(nothing, 1);
  EXPECT_EQ(Progress(), QString("%1 translated, %2 untranslated, %3 missing of %4")
                            .arg(total - marked.size())
                            .arg(marked.size() - missing)
                            .arg(missing)
                            .arg(total));

  // Next goes through the marked entries in order, and round to the first.
  auto& next = *mode_->panel().findChild<QPushButton*>("translateNext");
  for (qsizetype i = 0; i <= marked.size(); ++i) {
    QTest::mouseClick(&next, Qt::LeftButton);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(EditorEntry(), "MainWindow · " + marked[i % marked.size()]);
    if (marked[i % marked.size()] == "lblNote" && i < marked.size()) {
      Accept("Alte Kopien werden gelöscht.");
    } else {
      Editor()->close();
    }
    QTest::qWait(0);
  }
  EXPECT_EQ(Progress(), QString("%1 translated, %2 untranslated, %3 missing of %4")
                            .arg(total - marked.size() + 1)
                            .arg(marked.size() - missing)
                            .arg(missing - 1)
                            .arg(total));
}

TEST_F(TranslateModeTest, AShortcutKeptAsTheTemplateHasItCountsAsLngtoolCountsIt) {
  // Given after the mode started: its template is what the action shows then.
  windows_.ui.actionQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  mode_->CaptureTemplate();
  const auto row = [&](const QString& key) {
    const QList<QTreeWidgetItem*> rows = List().findItems(key, Qt::MatchExactly, 1);
    return rows.size() == 1 ? rows.front()->text(0) + " " + rows.front()->text(2) : QString();
  };
  EXPECT_EQ(row("actionQuit.Shortcut"), "missing Ctrl+Q");
  const Counts before = CountsOf(Progress());

  ASSERT_EQ(mode_->Translate("MainWindow", "actionQuit.Shortcut", "Ctrl+Q"), "");
  EXPECT_EQ(row("actionQuit.Shortcut"), " Ctrl+Q");
  const Counts after = CountsOf(Progress());
  EXPECT_EQ(after.translated, before.translated + 1);
  EXPECT_EQ(after.untranslated, before.untranslated);
  // A caption kept as the template has it is still marked.
  EXPECT_EQ(row("chkVerify"), "untranslated &Verify after copying");
}

TEST_F(TranslateModeTest, TheListIsFilledAgainOnlyWhenWhatItShowsChanged) {
  const QTreeWidgetItem* row = List().topLevelItem(5);
  QTest::qWait(1200);                      // refreshes of the model meanwhile
  EXPECT_EQ(List().topLevelItem(5), row);  // the translator's scrolling and choice stay
  scratch_.Write("German.lng",
                 ReplaceLine(scratch_.Read("German.lng"), "btnClose=", "btnClose=Schlie&ßen"));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !List().findItems("Schlie&ßen", Qt::MatchExactly, 3).isEmpty(); }, 5000));
}

TEST_F(TranslateModeTest, TheFilterKeepsTheMatchingEntries) {
  auto& filter = *mode_->panel().findChild<QLineEdit*>("translateFilter");
  const int total = List().topLevelItemCount();
  const struct {
    const char* filter;
    int rows;
  } cases[] = {{"untranslated", 2}, {"Protokoll", 1}, {"chkverify", 1}, {"", total}};
  for (const auto& shown : cases) {
    SCOPED_TRACE(shown.filter);
    filter.setText(shown.filter);
    EXPECT_EQ(List().topLevelItemCount(), shown.rows);
  }
}

TEST_F(TranslateModeTest, HoveringShowsWindowKeyTemplateAndTranslation) {
  QTest::mouseMove(windows_.ui.btnStart);
  auto* info = qobject_cast<QLabel*>([] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "translateInfo") return widget;
    }
    return static_cast<QWidget*>(nullptr);
  }());
  ASSERT_NE(info, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(info->isVisible(), 3000);
  const QString text = QTextDocumentFragment::fromHtml(info->text()).toPlainText();
  for (const char* part :
       {"MainWindow", "btnStart", "Start &now", "&Jetzt starten", "btnStart.ToolTip",
        "Copy the files now", "Die Dateien jetzt kopieren"}) {
    EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
  }
}

TEST_F(TranslateModeTest, ALngtoolBesideTheModeLosesNothingNorDoesTheMode) {
  constexpr int kEdits = 20;
  // A translator's shell, started before the mode writes, as one in a terminal would be.
  QProcess translator;
  translator.setWorkingDirectory(QString::fromStdString(scratch_.path().string()));
  translator.start("sh", {"-c", QString("for i in $(seq 0 %1); do '%2' set German.lng Strings "
                                        "extra$i value$i || exit 1; done")
                                    .arg(kEdits - 1)
                                    .arg(LNGTOOL)});
  for (int i = 0; i < kEdits; ++i) {
    EXPECT_EQ(mode_->Translate("MainWindow", "btnStart", QString("Start %1").arg(i)), "");
  }
  ASSERT_TRUE(translator.waitForFinished(60000));
  EXPECT_EQ(translator.exitCode(), 0) << translator.readAllStandardError().toStdString();
  EXPECT_EQ(InFile("MainWindow", "btnStart"), QString("Start %1").arg(kEdits - 1));
  for (int i = 0; i < kEdits; ++i) {
    EXPECT_EQ(InFile("Strings", QString("extra%1").arg(i)), QString("value%1").arg(i));
  }
}

TEST(TranslateModeRequested, OnlyTheVariableTurnsItOn) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
  for (const auto& variable : cases) {
    if (variable.value == nullptr) {
      unsetenv(TranslateMode::kVariable);
    } else {
      setenv(TranslateMode::kVariable, variable.value, 1);
    }
    EXPECT_EQ(TranslateMode::Requested(), variable.on)
        << (variable.value ? variable.value : "unset");
  }
  unsetenv(TranslateMode::kVariable);
}

}  // namespace
}  // namespace runtimelang::translate
