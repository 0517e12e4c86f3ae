// The strings of an adopted Designer form beyond the round trip: what is kept as it is,
// what is never an entry, what survives a caption's change, items that come and go.

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "adopted_names.h"
#include "forms/qt/tree_watch.h"
#include "forms/testing/memory_runtime.h"
#include "testing/scratch_directory.h"
#include "ui_data_form.h"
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

// A sorting tree or table moves an item as soon as its text changes: each item gets its
// own texts however the new texts sort. A sorting list keeps its order, as after
// retranslateUi.
TEST(AdoptedSortingViews, EachItemGetsItsOwnTextsWhereverTheNewTextsSortIt) {
  runtimelang::testing::ScratchDirectory scratch;
  MemoryRuntime runtime(text::FromUtf8(scratch.path().string()));
  engine::clsLang lang(runtime);
  QWidget window;
  window.setObjectName("frmSorted");
  auto* tree = new QTreeWidget(&window);
  tree->setObjectName("tree");
  tree->setColumnCount(2);
  new QTreeWidgetItem(tree, {"a", "first"});
  new QTreeWidgetItem(tree, {"b", "second"});
  tree->sortByColumn(0, Qt::AscendingOrder);
  tree->setSortingEnabled(true);
  auto* table = new QTableWidget(2, 2, &window);
  table->setObjectName("table");
  const char* cells[2][2] = {{"a", "first"}, {"b", "second"}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      table->setItem(row, column, new QTableWidgetItem(cells[row][column]));
    }
  }
  table->sortByColumn(0, Qt::AscendingOrder);
  table->setSortingEnabled(true);
  auto* list = new QListWidget(&window);
  list->setObjectName("list");
  list->setSortingEnabled(true);
  list->addItems({"b", "a"});  // sorted as they come in
  AdoptedWindow adopted(window);
  lang.AddForm(adopted);

  scratch.Write("German.lng",
                "\xEF\xBB\xBF[frmSorted]\r\n"
                "tree.Item.0.0=z\r\ntree.Item.0.1=erste\r\n"
                "tree.Item.1.0=y\r\ntree.Item.1.1=zweite\r\n"
                "table.Item.0.0=z\r\ntable.Item.0.1=erste\r\n"
                "table.Item.1.0=y\r\ntable.Item.1.1=zweite\r\n"
                "list.Item.0=z\r\nlist.Item.1=y\r\n");
  lang.LoadLang(u"German.lng");
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "y");
  EXPECT_EQ(tree->topLevelItem(0)->text(1), "zweite");
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "z");
  EXPECT_EQ(tree->topLevelItem(1)->text(1), "erste");
  EXPECT_EQ(table->item(0, 0)->text(), "y");
  EXPECT_EQ(table->item(0, 1)->text(), "zweite");
  EXPECT_EQ(table->item(1, 0)->text(), "z");
  EXPECT_EQ(table->item(1, 1)->text(), "erste");
  EXPECT_EQ(list->item(0)->text(), "z");
  EXPECT_EQ(list->item(1)->text(), "y");
}

// A window made of pages from forms of their own holds objects of one name: each keeps
// its own texts, under a key that begins with the ancestors that set it apart.
TEST(AdoptedKeys, ObjectsOfOneNameEachHaveAKeyOfTheirOwn) {
  runtimelang::testing::ScratchDirectory scratch;
  MemoryRuntime runtime(text::FromUtf8(scratch.path().string()));
  engine::clsLang lang(runtime);
  QDialog window;
  window.setObjectName("frmPages");
  const auto label = [](QWidget* parent, const char* name, const char* text) {
    auto* made = new QLabel(text, parent);
    made->setObjectName(name);
    return made;
  };
  const auto page = [](QWidget* parent, const char* name) {
    auto* made = new QWidget(parent);
    made->setObjectName(name);
    return made;
  };
  QWidget* general = page(&window, "pageGeneral");
  QWidget* network = page(&window, "pageNetwork");
  QLabel* general_label = label(general, "label", "General");
  QLabel* network_label = label(network, "label", "Network");
  QLabel* general_inner = label(page(general, "group"), "labelInner", "Inner general");
  QLabel* network_inner = label(page(network, "group"), "labelInner", "Inner network");
  label(&window, "labelAlone", "Alone");
  AdoptedWindow adopted(window);
  lang.AddForm(adopted);
  EXPECT_EQ(KeysOf(adopted),
            (std::vector<std::string>{"pageGeneral", "pageGeneral/label", "pageGeneral/group",
                                      "pageGeneral/group/labelInner", "pageNetwork",
                                      "pageNetwork/label", "pageNetwork/group",
                                      "pageNetwork/group/labelInner", "labelAlone"}));

  runtime.AnswerNextInputBox(u"English");
  runtime.AnswerNextInputBox(u"Tester");
  lang.SaveLang(u"template.lng");
  lang.LoadLang(u"template.lng");
  EXPECT_EQ(general_label->text(), "General");
  EXPECT_EQ(network_label->text(), "Network");
  EXPECT_EQ(general_inner->text(), "Inner general");
  EXPECT_EQ(network_inner->text(), "Inner network");
  EXPECT_TRUE(runtime.collisions().empty());
}

// The keys of objects of one name name as few ancestors as set them apart: what the
// window gains elsewhere renames none of the keys it had, and they are the same in every
// run. A name alone on a page is qualified once a second object takes it.
TEST(AdoptedKeys, WhatAWindowGainsRenamesNoneOfTheKeysItHad) {
  struct Window {
    QDialog dialog;
    std::map<std::string, QWidget*> made;  // by a path of names, for the cases
    Window() {
      dialog.setObjectName("frmPages");
      Add("pageGeneral", "pageGeneral", nullptr);
      Add("pageNetwork", "pageNetwork", nullptr);
      for (const char* page : {"pageGeneral", "pageNetwork"}) {
        const std::string at(page);
        Label(at + "/label", "label", made[at]);
        Add(at + "/group", "group", made[at]);
        Label(at + "/group/labelInner", "labelInner", made[at + "/group"]);
      }
      Label("labelAlone", "labelAlone", nullptr);
    }
    QWidget* Add(const std::string& path, const char* name, QWidget* parent) {
      auto* widget = new QWidget(parent != nullptr ? parent : &dialog);
      widget->setObjectName(name);
      return made[path] = widget;
    }
    QWidget* Label(const std::string& path, const char* name, QWidget* parent) {
      auto* label = new QLabel(QString::fromStdString(path), parent != nullptr ? parent : &dialog);
      label->setObjectName(name);
      return made[path] = label;
    }
    // The key of each object made by the constructor.
    std::map<std::string, std::string> Keys(const std::map<std::string, QWidget*>& of) {
      AdoptedWindow adopted(dialog);
      std::map<std::string, std::string> keys;
      for (const AdoptedString& string : adopted.Strings()) {
        for (const auto& [path, widget] : of) {
          if (string.object == widget && string.property == u"Caption") {
            keys[path] = text::ToUtf8(string.key);
          }
        }
      }
      return keys;
    }
  };
  Window base;
  const std::map<std::string, QWidget*> originals = base.made;
  const std::map<std::string, std::string> keys = base.Keys(originals);
  EXPECT_EQ(keys, (std::map<std::string, std::string>{
                      {"pageGeneral/label", "pageGeneral/label"},
                      {"pageNetwork/label", "pageNetwork/label"},
                      {"pageGeneral/group/labelInner", "pageGeneral/group/labelInner"},
                      {"pageNetwork/group/labelInner", "pageNetwork/group/labelInner"},
                      {"labelAlone", "labelAlone"}}));

  const struct {
    const char* what;
    std::function<void(Window&)> gain;
  } cases[] = {
      {"nothing: a second run", [](Window&) {}},
      {"an object of another name", [](Window& w) { w.Label("buttonOk", "buttonOk", nullptr); }},
      {"a namesake on a page of its own",
       [](Window& w) {
         w.Label("pageAudio/label", "label", w.Add("pageAudio", "pageAudio", nullptr));
       }},
      {"a namesake further down a page",
       [](Window& w) { w.Label("pageGeneral/group/label", "label", w.made["pageGeneral/group"]); }},
      {"a namesake of an inner label on a page of its own",
       [](Window& w) {
         QWidget* group =
             w.Add("pageAudio/group", "group", w.Add("pageAudio", "pageAudio", nullptr));
         w.Label("pageAudio/group/labelInner", "labelInner", group);
       }},
      {"a namesake of a label of the window's own",
       [](Window& w) { w.Label("pageNetwork/labelAlone", "labelAlone", w.made["pageNetwork"]); }},
      {"a frame with no name around a label",
       [](Window& w) {
         auto* frame = new QWidget(w.made["pageGeneral"]);
         w.made["pageGeneral/label"]->setParent(frame);
       }},
  };
  for (const auto& row : cases) {
    Window window;
    row.gain(window);
    std::map<std::string, QWidget*> same;
    for (const auto& [path, widget] : originals) same[path] = window.made[path];
    EXPECT_EQ(window.Keys(same), keys) << row.what;
  }

  // A label alone on its page has its plain key until a namesake comes.
  QDialog dialog;
  dialog.setObjectName("frmOne");
  auto* page = new QWidget(&dialog);
  page->setObjectName("pageGeneral");
  auto* first = new QLabel("First", page);
  first->setObjectName("label");
  const auto keys_now = [&] {
    AdoptedWindow adopted(dialog);
    return KeysOf(adopted);
  };
  EXPECT_EQ(keys_now(), (std::vector<std::string>{"pageGeneral", "label"}));
  auto* other = new QWidget(&dialog);
  other->setObjectName("pageOther");
  (new QLabel("Second", other))->setObjectName("label");
  EXPECT_EQ(keys_now(), (std::vector<std::string>{"pageGeneral", "pageGeneral/label", "pageOther",
                                                  "pageOther/label"}));
}

// A page made from a form of its own, in a window of another: the page's form, in the
// resources by its top widget's name, keeps its notr strings too.
TEST(AdoptedForms, APageMadeFromAFormOfItsOwnKeepsItsNotrStrings) {
  QDialog window;
  window.setObjectName("frmHost");
  auto* page = new QWidget(&window);
  Ui::DataForm ui;
  ui.setupUi(page);
  AdoptedWindow adopted(window);
  const std::vector<std::string> keys = KeysOf(adopted);
  // The tree item "main.cpp" is notr; the item beside it is not.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "treeFiles.Item.0-0.0"), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "treeFiles.Item.0-0.1"), 1);
}

// A tool button that shows an action has the action's text and tips: only the action's
// are entries. Objects with no name have no entries and change no other key.
TEST(AdoptedKeys, StringsThatFollowAnotherAndObjectsWithNoNameAreNoEntries) {
  QDialog window;
  window.setObjectName("frmTools");
  auto* open = new QAction("&Open", &window);
  open->setObjectName("actionOpen");
  open->setStatusTip("Opens a file");
  auto* button = new QToolButton(&window);
  button->setObjectName("buttonOpen");
  button->setDefaultAction(open);
  auto* unnamed = new QLabel("No name", &window);
  unnamed->setToolTip("Nameless");
  AdoptedWindow adopted(window);
  EXPECT_EQ(KeysOf(adopted),
            (std::vector<std::string>{"actionOpen", "actionOpen.StatusTip", "buttonOpen"}));
  for (const AdoptedString& string : adopted.Strings()) EXPECT_NE(string.key, u"buttonOpen");
  delete unnamed;
  EXPECT_EQ(KeysOf(adopted),
            (std::vector<std::string>{"actionOpen", "actionOpen.StatusTip", "buttonOpen"}));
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
