// The strings of an adopted Designer form beyond the round trip: what is kept as it is,
// what is never an entry, what survives a caption's change, items that come and go.

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <algorithm>
#include <string>

#include "adopted_names.h"
#include "forms/qt/tree_watch.h"
#include "forms/testing/memory_runtime.h"
#include "testing/scratch_directory.h"
#include "ui_main_window.h"
#include "ui_settings_dialog.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::forms::qt::testing {
namespace {

class AdoptedStringsTest : public ::testing::Test {
 protected:
  AdoptedStringsTest()
      : runtime_(text::FromUtf8(scratch_.path().string())), lang_(runtime_), adopted_(dialog_) {
    ui_.setupUi(&dialog_);
    lang_.AddForm(adopted_);
  }

  void Load(const std::string& lines) {
    scratch_.Write("German.lng", "\xEF\xBB\xBF[SettingsDialog]\r\n" + lines);
    lang_.LoadLang(u"German.lng");
  }

  /// Whether `key` is the key of one of the window's strings.
  bool HasKey(const std::string& key) { return HasString(adopted_, key); }

  static bool HasString(AdoptedWindow& adopted, const std::string& key) {
    for (const AdoptedString& string : adopted.Strings()) {
      if (string.key == text::FromUtf8(key)) return true;
    }
    return false;
  }

  runtimelang::testing::ScratchDirectory scratch_;
  MemoryRuntime runtime_;
  engine::clsLang lang_;
  QDialog dialog_;
  Ui::SettingsDialog ui_;
  AdoptedWindow adopted_;
};

TEST_F(AdoptedStringsTest, NotrStringsOfTheFormAreNoEntriesAndAFileCannotChangeThem) {
  // The form's notr strings: a label, a line edit's text, a dynamic property, a combo
  // item, the window's own status tip.
  for (const char* key : {"labelVersion", "editVersion.Text", "checkAutosave.Property.serial",
                          "comboUnits.Item.3", "SettingsDialog.StatusTip"}) {
    EXPECT_FALSE(HasKey(key)) << key;
  }
  EXPECT_TRUE(HasKey("editVersion.ToolTip"));
  EXPECT_TRUE(HasKey("comboUnits.Item.2"));
  EXPECT_TRUE(HasKey("SettingsDialog.ToolTip"));
  Load(
      "labelVersion=X\r\neditVersion.Text=X\r\ncomboUnits.Item.3=X\r\nlabelName=&Name (de):\r\n"
      "SettingsDialog.StatusTip=X\r\n");
  EXPECT_EQ(dialog_.statusTip(), "build 42");
  EXPECT_EQ(ui_.labelVersion->text(), "Version 1.2.3");
  EXPECT_EQ(ui_.editVersion->text(), "1.2.3");
  EXPECT_EQ(ui_.comboUnits->itemText(3), "m/s");
  EXPECT_EQ(ui_.labelName->text(), "&Name (de):");
  // The control of a kept caption stays, for exceptions, but has no Caption.
  const std::vector<std::string> objects = NamesOf(adopted_);
  EXPECT_NE(std::find(objects.begin(), objects.end(), "labelVersion"), objects.end());
}

TEST_F(AdoptedStringsTest, StringsKeptInCodeAreNoEntries) {
  AdoptedWindow::KeepUntranslated(*ui_.labelName, "Caption");
  AdoptedWindow::KeepUntranslated(*ui_.checkAutosave, "StatusTip");
  AdoptedWindow::KeepUntranslated(*ui_.comboUnits, "*");
  EXPECT_FALSE(HasKey("checkAutosave.StatusTip"));
  EXPECT_TRUE(HasKey("checkAutosave.WhatsThis"));
  EXPECT_FALSE(HasKey("comboUnits.Item.0"));
  EXPECT_FALSE(HasKey("comboUnits.Placeholder"));
  Load("labelName=X\r\ncheckAutosave.StatusTip=X\r\ncomboUnits.Item.0=X\r\n");
  EXPECT_EQ(ui_.labelName->text(), "&Name:");
  EXPECT_EQ(ui_.checkAutosave->statusTip(), "Saves every few minutes");
  EXPECT_EQ(ui_.comboUnits->itemText(0), "Metres");
}

TEST_F(AdoptedStringsTest, AFormReadInCodeKeepsItsNotrStrings) {
  QDialog dialog;
  Ui::SettingsDialog ui;
  ui.setupUi(&dialog);
  dialog.setObjectName("OtherName");  // so that the form in the resources is not found
  AdoptedWindow adopted(dialog);
  EXPECT_TRUE(HasString(adopted, "editVersion.Text"));
  QBuffer not_a_form;
  not_a_form.setData("<html/>");
  not_a_form.open(QIODevice::ReadOnly);
  EXPECT_FALSE(adopted.ReadUntranslated(not_a_form));
  QFile form(QStringLiteral(":/runtimelang/ui/SettingsDialog.ui"));
  ASSERT_TRUE(form.open(QIODevice::ReadOnly));
  EXPECT_TRUE(adopted.ReadUntranslated(form));
  EXPECT_FALSE(HasString(adopted, "editVersion.Text"));
  EXPECT_TRUE(HasString(adopted, "editVersion.ToolTip"));
}

TEST_F(AdoptedStringsTest, QtsOwnObjectsAreNeverEntries) {
  // The line edit's clear button is an action of Qt's named "_q_qlineeditclearaction".
  ASSERT_TRUE(ui_.editName->isClearButtonEnabled());
  for (const std::string& key : KeysOf(adopted_)) {
    EXPECT_NE(key.rfind("_q_", 0), 0u) << key;
    EXPECT_NE(key.rfind("qt_", 0), 0u) << key;
  }
}

TEST_F(AdoptedStringsTest, AButtonKeepsAShortcutOfItsOwnWhenItsCaptionChanges) {
  Load("buttonClose=Schließen\r\nbuttonApply=Ü&bernehmen\r\n");
  EXPECT_EQ(ui_.buttonClose->text(), "Schließen");
  EXPECT_EQ(ui_.buttonClose->shortcut(), QKeySequence(Qt::Key_Escape));
  // A shortcut that was only the access key follows the new text's.
  EXPECT_EQ(ui_.buttonApply->shortcut(), QKeySequence::mnemonic("Ü&bernehmen"));
}

TEST_F(AdoptedStringsTest, AShortcutTheFileMisnamesKeepsTheOneShown) {
  // "Strg" is German for Ctrl only where Qt's own German is loaded; here it names no key.
  const struct {
    const char* text;
    QKeySequence shortcut;
  } cases[] = {
      {"Strg+W", QKeySequence(Qt::Key_Escape)},
      {"Ctrl+W", QKeySequence(Qt::CTRL | Qt::Key_W)},
      {"Ctrl+Foo", QKeySequence(Qt::CTRL | Qt::Key_W)},
      {"F4", QKeySequence(Qt::Key_F4)},
  };
  for (const auto& row : cases) {
    Load(std::string("buttonClose.Shortcut=") + row.text + "\r\n");
    EXPECT_EQ(ui_.buttonClose->shortcut(), row.shortcut) << row.text;
  }
}

TEST_F(AdoptedStringsTest, AStringGivenTheTextItShowsIsNotSetAgain) {
  // Setting a line edit's text again would move its cursor to the end and clear its undo.
  ui_.editName->setText("Jane Doe");
  ui_.editName->setCursorPosition(2);
  Load("editName.Text=Jane Doe\r\neditPhone.Text=+49 123-4567\r\nlabelName=&Name:\r\n");
  EXPECT_EQ(ui_.editName->cursorPosition(), 2);
  EXPECT_EQ(ui_.editPhone->text(), "+49 123-4567");
  Load("editName.Text=Jane Roe\r\n");
  EXPECT_EQ(ui_.editName->text(), "Jane Roe");
  EXPECT_EQ(ui_.editName->cursorPosition(), 8);
}

TEST_F(AdoptedStringsTest, ItemsAreAddressedByPositionWhateverTheirCount) {
  // More entries than items: the extra ones are left alone; fewer: the rest stay as they are.
  Load("comboUnits.Item.0=Meter\r\ncomboUnits.Item.7=Sieben\r\n");
  EXPECT_EQ(ui_.comboUnits->itemText(0), "Meter");
  EXPECT_EQ(ui_.comboUnits->itemText(1), "Feet");
  EXPECT_EQ(ui_.comboUnits->count(), 4);
  // Items the program adds are entries from the next collection on.
  ui_.comboUnits->addItem("Yards");
  EXPECT_TRUE(HasKey("comboUnits.Item.4"));
  Load("comboUnits.Item.4=Yard\r\n");
  EXPECT_EQ(ui_.comboUnits->itemText(4), "Yard");
}

TEST_F(AdoptedStringsTest, StringsListEveryEntryWithItsObjectAndProperty) {
  bool found_tab_tip = false;
  for (const AdoptedString& string : adopted_.Strings()) {
    EXPECT_NE(string.object, nullptr);
    EXPECT_FALSE(string.key.empty());
    if (string.key == u"tabGeneral.TabToolTip") {
      found_tab_tip = true;
      EXPECT_EQ(string.object, ui_.tabGeneral);
      EXPECT_EQ(string.property, u"TabToolTip");
    }
    if (string.key == u"labelName") {
      EXPECT_EQ(string.property, u"Caption");
    }
  }
  EXPECT_TRUE(found_tab_tip);
}

TEST(AdoptedKeys, APropertyKeyIsNeverAnObjectsKeyNorAnExceptionKey) {
  // Objects whose names hold a dot have it doubled in every key of theirs.
  QDialog dialog;
  dialog.setObjectName("frmDots");
  auto* plain = new QLabel("Plain", &dialog);
  plain->setObjectName("a");
  plain->setToolTip("Tip");
  auto* dotted = new QLabel("Dotted", &dialog);
  dotted->setObjectName("a.ToolTip");
  AdoptedWindow adopted(dialog);
  EXPECT_EQ(KeysOf(adopted), (std::vector<std::string>{"a", "a.ToolTip", "a..ToolTip"}));
}

// Children that are neither widgets nor actions, such as the animations Qt adds and
// removes after an event-loop turn, leave the tree as it was walked.
TEST(TreeWatch, OnlyWidgetsAndActionsMadeOrRemovedAreChanges) {
  QWidget window;
  auto* action = new QAction(&window);
  auto* animation = new QObject(&window);  // there when the window is walked
  TreeWatch watch;
  const auto walked = [&] {
    watch.Restart();
    watch.Watch(window);
    watch.Watch(*action);
    if (animation != nullptr) watch.Watch(*animation);
    watch.Recorded();
  };
  walked();
  EXPECT_FALSE(watch.Changed());
  delete animation;
  animation = nullptr;
  EXPECT_FALSE(watch.Changed());
  delete new QObject(&window);
  auto* kept = new QObject(&window);
  EXPECT_FALSE(watch.Changed());
  delete kept;
  EXPECT_FALSE(watch.Changed());
  auto* added = new QAction(&window);
  EXPECT_TRUE(watch.Changed());
  delete added;
  walked();
  new QWidget(&window);
  EXPECT_TRUE(watch.Changed());
  walked();
  delete action;
  EXPECT_TRUE(watch.Changed());
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing
