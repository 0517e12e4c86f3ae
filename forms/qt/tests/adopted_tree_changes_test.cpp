// An adopted window is walked again only when its tree may have changed: every kind of
// change made after a collection shows in the next one.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBox>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adopted_names.h"
#include "text/utf8.h"
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::forms::qt::testing {
namespace {

// A window with two labels, a tab widget of two pages, a stack of two pages and a tool
// box of one item; every part named.
struct TreeWindow {
  TreeWindow() {
    window.setObjectName("frmTree");
    first = Named(new QLabel("First", &window), "labelFirst");
    second = Named(new QLabel("Second", &window), "labelSecond");
    tabs = Named(new QTabWidget(&window), "tabs");
    tab_one = Named(new QWidget, "tabOne");
    tab_two = Named(new QWidget, "tabTwo");
    tabs->addTab(tab_one, "One");
    tabs->addTab(tab_two, "Two");
    stack = Named(new QStackedWidget(&window), "stack");
    page_a = Named(new QWidget, "pageA");
    page_b = Named(new QWidget, "pageB");
    stack->addWidget(page_a);
    stack->addWidget(page_b);
    box = Named(new QToolBox(&window), "box");
    item = Named(new QWidget, "item");
    box->addItem(item, "Item");
  }
  template <typename T>
  static T* Named(T* object, const char* name) {
    object->setObjectName(name);
    return object;
  }

  QWidget window;
  QLabel *first, *second;
  QTabWidget* tabs;
  QWidget *tab_one, *tab_two;
  QStackedWidget* stack;
  QWidget *page_a, *page_b;
  QToolBox* box;
  QWidget* item;
};

const std::vector<std::string> kAsMade = {"labelFirst", "labelSecond", "tabs",  "tabOne", "tabTwo",
                                          "stack",      "pageA",       "pageB", "box",    "item"};

TEST(AdoptedTreeChanges, EachChangeAfterACollectionShowsInTheNext) {
  const struct {
    const char* change;
    std::function<void(TreeWindow&)> make;
    std::vector<std::string> names;
  } cases[] = {
      {"a widget made",
       [](TreeWindow& t) { TreeWindow::Named(new QLabel(&t.window), "labelNew"); },
       {"labelFirst", "labelSecond", "tabs", "tabOne", "tabTwo", "stack", "pageA", "pageB", "box",
        "item", "labelNew"}},
      {"an action made below a page",
       [](TreeWindow& t) { TreeWindow::Named(new QAction("New", t.page_b), "actionNew"); },
       {"labelFirst", "labelSecond", "tabs", "tabOne", "tabTwo", "stack", "pageA", "pageB",
        "actionNew", "box", "item"}},
      {"a widget deleted",
       [](TreeWindow& t) { delete t.second; },
       {"labelFirst", "tabs", "tabOne", "tabTwo", "stack", "pageA", "pageB", "box", "item"}},
      {"a widget moved to another parent",
       [](TreeWindow& t) { t.first->setParent(t.tab_two); },
       {"labelSecond", "tabs", "tabOne", "tabTwo", "labelFirst", "stack", "pageA", "pageB", "box",
        "item"}},
      {"a widget raised",
       [](TreeWindow& t) { t.first->raise(); },
       {"labelSecond", "tabs", "tabOne", "tabTwo", "stack", "pageA", "pageB", "box", "item",
        "labelFirst"}},
      {"a widget renamed",
       [](TreeWindow& t) { t.second->setObjectName("labelRenamed"); },
       {"labelFirst", "labelRenamed", "tabs", "tabOne", "tabTwo", "stack", "pageA", "pageB", "box",
        "item"}},
      {"a widget's name taken away",
       [](TreeWindow& t) { t.second->setObjectName(""); },
       {"labelFirst", "tabs", "tabOne", "tabTwo", "stack", "pageA", "pageB", "box", "item"}},
      {"a widget made a window of its own",
       [](TreeWindow& t) { t.second->setWindowFlags(Qt::Window); },
       {"labelFirst", "tabs", "tabOne", "tabTwo", "stack", "pageA", "pageB", "box", "item"}},
      {"a tab moved",
       [](TreeWindow& t) { t.tabs->tabBar()->moveTab(0, 1); },
       {"labelFirst", "labelSecond", "tabs", "tabTwo", "tabOne", "stack", "pageA", "pageB", "box",
        "item"}},
      {"a tab taken out, its page kept",
       [](TreeWindow& t) { t.tabs->removeTab(0); },  // the page stays a child of the stack
       {"labelFirst", "labelSecond", "tabs", "tabTwo", "tabOne", "stack", "pageA", "pageB", "box",
        "item"}},
      {"a stack's page taken out and put back first",
       [](TreeWindow& t) {
         t.stack->removeWidget(t.page_b);
         t.stack->insertWidget(0, t.page_b);
       },
       {"labelFirst", "labelSecond", "tabs", "tabOne", "tabTwo", "stack", "pageB", "pageA", "box",
        "item"}},
      {"a tool box's item taken out",
       [](TreeWindow& t) { t.box->removeItem(0); },
       {"labelFirst", "labelSecond", "tabs", "tabOne", "tabTwo", "stack", "pageA", "pageB", "box",
        "item"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    TreeWindow tree;
    AdoptedWindow adopted(tree.window);
    ASSERT_EQ(NamesOf(adopted), kAsMade);
    c.make(tree);
    EXPECT_EQ(NamesOf(adopted), c.names);
    EXPECT_EQ(NamesOf(adopted), c.names);  // and stays so while nothing changes
  }
}

// Strings set, cleared or kept after a collection, with the tree as it was: the entries
// are listed anew where the strings differ from those listed last time.
TEST(AdoptedTreeChanges, EachStringSetOrClearedAfterACollectionShowsInTheNext) {
  struct StringsWindow {
    StringsWindow() {
      window.setObjectName("frmStrings");
      label = TreeWindow::Named(new QLabel("Label", &window), "label");
      label->setToolTip("Tip");
      combo = TreeWindow::Named(new QComboBox(&window), "combo");
      combo->addItem("One");
      action = TreeWindow::Named(new QAction("Act", &window), "action");
    }
    QWidget window;
    QLabel* label;
    QComboBox* combo;
    QAction* action;
  };
  const auto keys_of = [](AdoptedWindow& adopted) {
    std::vector<std::string> keys;
    for (const AdoptedString& string : adopted.Strings()) keys.push_back(text::ToUtf8(string.key));
    return keys;
  };
  const struct {
    const char* change;
    std::function<void(StringsWindow&)> make;
    std::vector<std::string> keys;
  } cases[] = {
      {"a status tip set",
       [](StringsWindow& w) { w.label->setStatusTip("Status"); },
       {"label", "label.ToolTip", "label.StatusTip", "combo.Item.0", "action"}},
      {"a tool tip taken away",
       [](StringsWindow& w) { w.label->setToolTip(""); },
       {"label", "combo.Item.0", "action"}},
      {"an item added",
       [](StringsWindow& w) { w.combo->addItem("Two"); },
       {"label", "label.ToolTip", "combo.Item.0", "combo.Item.1", "action"}},
      {"a string kept as it is",
       [](StringsWindow& w) { AdoptedWindow::KeepUntranslated(*w.label, "ToolTip"); },
       {"label", "combo.Item.0", "action"}},
      {"an action made a separator",
       [](StringsWindow& w) { w.action->setSeparator(true); },
       {"label", "label.ToolTip", "combo.Item.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    StringsWindow strings;
    AdoptedWindow adopted(strings.window);
    ASSERT_EQ(keys_of(adopted),
              (std::vector<std::string>{"label", "label.ToolTip", "combo.Item.0", "action"}));
    c.make(strings);
    EXPECT_EQ(keys_of(adopted), c.keys);
    EXPECT_EQ(keys_of(adopted), c.keys);  // and stays so while nothing changes
  }
}

// Changes that need no walk of their own: a page taken out of its tab widget between
// two collections keeps its place among the children but no longer has a tab's text.
TEST(AdoptedTreeChanges, APageTakenOutOfItsTabsHasNoCaptionAtTheNextCollection) {
  TreeWindow tree;
  AdoptedWindow adopted(tree.window);
  EXPECT_TRUE(adopted.Controls().Item(3).Has(u"Caption"));  // tabOne
  tree.tabs->removeTab(0);
  ControlCollection& controls = adopted.Controls();
  ASSERT_EQ(text::ToUtf8(controls.Item(4).Get(u"Name")), "tabOne");
  EXPECT_FALSE(controls.Item(4).Has(u"Caption"));
}

// A page taken out of a tab widget, the next collection made, then put back: nothing but
// the order of the stack's pages tells of it.
TEST(AdoptedTreeChanges, APagePutBackAfterACollectionShowsInTheNext) {
  TreeWindow tree;
  AdoptedWindow adopted(tree.window);
  tree.tabs->removeTab(0);
  NamesOf(adopted);
  tree.tabs->insertTab(1, tree.tab_one, "One");
  EXPECT_EQ(NamesOf(adopted),
            (std::vector<std::string>{"labelFirst", "labelSecond", "tabs", "tabTwo", "tabOne",
                                      "stack", "pageA", "pageB", "box", "item"}));
  EXPECT_TRUE(adopted.Controls().Item(4).Has(u"Caption"));
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing
