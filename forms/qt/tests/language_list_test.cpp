// Qt's combo boxes, list widgets and menus filled by FillLangList, and what choosing
// an entry of a language menu does.

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "forms/qt/qt_text.h"
#include "forms/testing/error_of.h"
#include "forms/testing/memory_runtime.h"
#include "testing/scratch_directory.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/language_list.h>
#include <runtimelang/runtime_error.h>

namespace runtimelang::forms::qt::testing {
namespace {

// Each test gets a fresh directory with real files, and a runtime and engine that work on it. A
// test wraps a Qt widget in an adapter, lets Fill run the engine over it and compares the widget's
// entries with Expected. scratch_ must stay the first member: the runtime is built from its path,
// and the engine from the runtime.
class LanguageListTest : public ::testing::Test {
 protected:
  LanguageListTest() : runtime_(text::FromUtf8(scratch_.path().string())), lang_(runtime_) {
    for (const char* name : {"German.lng", "English.lng", "Tom&Jerry.lng", "notes.txt"}) {
      scratch_.Write(name, "[General]\r\n");
    }
    // The name matches *.lng too, but Expected leaves it out: a directory must not be offered as a
    // language.
    std::filesystem::create_directory(scratch_ / "Folder.lng");
  }

  void Fill(Object& list) { lang_.FillLangList(list, u"", u"*.lng", false); }

  // Sorts a copy, since the order in which a directory yields its files is not fixed.
  static std::vector<QString> Sorted(std::vector<QString> entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  static std::vector<QString> Expected() { return {"English.lng", "German.lng", "Tom&Jerry.lng"}; }

  runtimelang::testing::ScratchDirectory scratch_;
  MemoryRuntime runtime_;
  engine::clsLang lang_;
};

TEST_F(LanguageListTest, AComboBoxGetsTheFilesAndChoosesNone) {
  QComboBox combo;
  combo.setObjectName("comboLanguage");
  ComboBoxList list(combo);
  Fill(list);
  std::vector<QString> entries;
  for (int i = 0; i < combo.count(); ++i) entries.push_back(combo.itemText(i));
  EXPECT_EQ(Sorted(entries), Expected());
  // Qt makes the first item added to an empty combo box current, so -1 shows that filling the list
  // leaves no such choice behind.
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(list.Get(u"Text"), u"");
  // Chosen on the widget itself, past the adapter, so Text has to follow the widget's present
  // state.
  combo.setCurrentIndex(combo.findText("German.lng"));
  EXPECT_EQ(list.Get(u"text"), u"German.lng");
  EXPECT_EQ(list.Get(u"Name"), u"comboLanguage");
}

TEST_F(LanguageListTest, AListWidgetGetsTheFilesAndChoosesNone) {
  QListWidget widget;
  ListWidgetList list(widget);
  Fill(list);
  std::vector<QString> entries;
  for (int i = 0; i < widget.count(); ++i) entries.push_back(widget.item(i)->text());
  EXPECT_EQ(Sorted(entries), Expected());
  EXPECT_EQ(list.Get(u"Text"), u"");
  widget.setCurrentRow(0);
  EXPECT_EQ(list.Get(u"Text"), FromQString(widget.item(0)->text()));
}

TEST_F(LanguageListTest, AMenuGetsOneEntryPerFileThatLoadsItWhenChosen) {
  QMenu menu;
  menu.setObjectName("menuLanguage");
  std::vector<Text> chosen;
  MenuList list(menu, [&](const Text& entry) { chosen.push_back(entry); });
  Fill(list);
  std::vector<QString> entries;
  for (QAction* action : menu.actions()) {
    EXPECT_TRUE(action->objectName().isEmpty());
    EXPECT_TRUE(action->isCheckable());
    // A single ampersand in an action's text marks a mnemonic, so the entry holds Tom&&Jerry.lng;
    // halving the pair gives back the file name.
    entries.push_back(action->text().replace("&&", "&"));
  }
  ASSERT_EQ(Sorted(entries), Expected());
  EXPECT_EQ(list.Get(u"Text"), u"");

  // actions() returns its list by value, so one kept copy is needed for begin and end to belong to
  // the same list.
  const QList<QAction*> actions = menu.actions();
  QAction* tom = *std::find_if(actions.begin(), actions.end(),
                               [](QAction* a) { return a->text() == "Tom&&Jerry.lng"; });
  tom->trigger();
  EXPECT_EQ(chosen, std::vector<Text>{u"Tom&Jerry.lng"});
  EXPECT_TRUE(tom->isChecked());
  EXPECT_EQ(list.Get(u"Text"), u"Tom&Jerry.lng");

  list.SetChecked(u"German.lng");  // without loading it
  EXPECT_EQ(list.Get(u"Text"), u"German.lng");
  EXPECT_FALSE(tom->isChecked());
  EXPECT_EQ(chosen.size(), 1u);
  // No entry has this name, so the mark on German.lng goes and Text becomes empty.
  list.SetChecked(u"Klingon.lng");
  EXPECT_EQ(list.Get(u"Text"), u"");
}

TEST_F(LanguageListTest, AnErrorOfAChosenEntryGoesToTheTrap) {
  QMenu menu;
  std::vector<int> trapped;
  // The last argument runs the callback inside the test's own handler, so the exception is caught
  // before it could travel through Qt's signal emission, which does not support that.
  MenuList list(
      menu, [](const Text&) { throw MakeError(kErrOverflow); },
      [&](const std::function<void()>& call) {
        try {
          call();
        } catch (const RuntimeError& error) {
          trapped.push_back(error.number());
        }
      });
  list.Call(u"AddItem", u"German.lng");
  menu.actions().front()->trigger();
  EXPECT_EQ(trapped, std::vector<int>{kErrOverflow});
}

TEST_F(LanguageListTest, ListsAnswerAddItemTextAndNameOnlyAndOutliveTheirWidgets) {
  auto combo = std::make_unique<QComboBox>();
  auto widget = std::make_unique<QListWidget>();
  auto menu = std::make_unique<QMenu>();
  ComboBoxList combo_list(*combo);
  ListWidgetList widget_list(*widget);
  MenuList menu_list(*menu, [](const Text&) {});
  for (Object* list : std::initializer_list<Object*>{&combo_list, &widget_list, &menu_list}) {
    EXPECT_EQ(ErrorOf([&] { list->Call(u"RemoveItem", u"x"); }), kErrNotSupported);
    EXPECT_EQ(ErrorOf([&] { list->Let(u"Text", u"x"); }), kErrNotSupported);
    EXPECT_EQ(ErrorOf([&] { list->Get(u"Caption"); }), kErrNotSupported);
    EXPECT_EQ(ErrorOf([&] { list->Call(u"additem", u"German.lng"); }), 0);
  }
  // From here the adapters outlive what they wrap: adding fails with kErrInvalidCall, while Text
  // still reads as empty.
  combo.reset();
  widget.reset();
  menu.reset();
  for (Object* list : std::initializer_list<Object*>{&combo_list, &widget_list, &menu_list}) {
    EXPECT_EQ(ErrorOf([&] { list->Call(u"AddItem", u"German.lng"); }), kErrInvalidCall);
    EXPECT_EQ(list->Get(u"Text"), u"");
  }
  // With the menu gone this call must simply return; a throw or a crash would fail the test.
  menu_list.SetChecked(u"German.lng");
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing
