// Views of a Designer form that sort themselves: by the end of setupUi they no longer
// hold their items in the form's order, and each new language sorts them anew. Each item
// keeps its notr strings and its keys wherever it is sorted.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "forms/testing/memory_runtime.h"
#include "testing/scratch_directory.h"
#include "text/utf8.h"
#include "ui_sorted_views.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/qt/adopted_window.h>

namespace runtimelang::forms::qt::testing {
namespace {

// The value of every entry of a window's section passed through `change`.
std::string Changed(const std::string& file,
                    const std::function<std::string(const std::string&)>& change) {
  std::istringstream lines(file);
  std::string out, line;
  bool in_window = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') in_window = line != "[General]";
    const auto equals = line.find('=');
    if (in_window && equals != std::string::npos) {
      line = line.substr(0, equals + 1) + change(line.substr(equals + 1));
    }
    out += line + "\r\n";
  }
  return out;
}

class SortedViewsTest : public ::testing::Test {
 protected:
  static constexpr int kNameAndTag = Qt::UserRole + 1;  // tells the two ants apart

  SortedViewsTest()
      : runtime_(text::FromUtf8(scratch_.path().string())), lang_(runtime_), adopted_(window_) {
    ui_.setupUi(&window_);
    lang_.AddForm(adopted_);
    // What the program knows each item by, which a new language must not take from it.
    ForEachItem([](QTreeWidgetItem& item) {
      item.setData(0, Qt::UserRole, item.text(0));
      item.setData(0, kNameAndTag, item.text(0) + ':' + item.text(1));
    });
    for (int row = 0; row < ui_.tableCountries->rowCount(); ++row) {
      QTableWidgetItem& item = *ui_.tableCountries->item(row, 0);
      item.setData(Qt::UserRole, item.text());
    }
  }

  void ForEachItem(const std::function<void(QTreeWidgetItem&)>& visit) {
    const std::function<void(QTreeWidgetItem&)> below = [&](QTreeWidgetItem& item) {
      visit(item);
      for (int i = 0; i < item.childCount(); ++i) below(*item.child(i));
    };
    for (int i = 0; i < ui_.treeAnimals->topLevelItemCount(); ++i) {
      below(*ui_.treeAnimals->topLevelItem(i));
    }
  }

  std::string Template(const char16_t* name) {
    runtime_.AnswerNextInputBox(u"English");
    runtime_.AnswerNextInputBox(u"Tester");
    lang_.SaveLang(name);
    return scratch_.Read(text::ToUtf8(name));
  }

  void Load(const std::string& name, const std::string& file) {
    scratch_.Write(name, file);
    lang_.LoadLang(text::FromUtf8(name));
  }

  // Each item shows the words of `words` for what the program knows it by.
  void ExpectItemsSay(const std::map<std::string, std::string>& words) {
    ForEachItem([&](QTreeWidgetItem& item) {
      const std::string known = item.data(0, Qt::UserRole).toString().toStdString();
      EXPECT_EQ(item.text(0).toStdString(), words.at(known)) << known;
    });
    for (int row = 0; row < ui_.tableCountries->rowCount(); ++row) {
      const QTableWidgetItem& item = *ui_.tableCountries->item(row, 0);
      const std::string known = item.data(Qt::UserRole).toString().toStdString();
      EXPECT_EQ(item.text().toStdString(), words.at(known)) << known;
    }
  }

  runtimelang::testing::ScratchDirectory scratch_;
  MemoryRuntime runtime_;
  engine::clsLang lang_;
  QWidget window_;
  Ui::SortedViews ui_;
  AdoptedWindow adopted_;
};

TEST_F(SortedViewsTest, NotrStringsOfItemsStayWhereverTheViewSortedThem) {
  // A notr text the program fills in before the first load: the item is still found.
  ForEachItem([](QTreeWidgetItem& item) {
    if (item.text(0) == "Foal") item.setText(1, "filled in");
  });
  Load("bracketed.lng", Changed(Template(u"template.lng"),
                                [](const std::string& value) { return "[" + value + "]"; }));
  ForEachItem([&](QTreeWidgetItem& item) {
    const std::string known = item.data(0, kNameAndTag).toString().toStdString();
    const std::string name = known.substr(0, known.find(':'));
    const std::string tag = known.substr(known.find(':') + 1);
    EXPECT_EQ(item.text(0).toStdString(), "[" + name + "]");
    const std::string shown = known == "Foal:id-1"  ? "filled in"
                              : known == "Ant:id-2" ? tag
                              : tag.empty()         ? tag
                                                    : "[" + tag + "]";
    EXPECT_EQ(item.text(1).toStdString(), shown) << known;
    EXPECT_EQ(item.toolTip(1).toStdString(), known == "Ant:id-2" ? "ant.png" : "") << known;
  });
  const std::map<std::string, std::string> notes = {
      {"Italy", "IT"}, {"Germany", "[large]"}, {"Spain", "ES"}};
  QTableWidget& table = *ui_.tableCountries;
  for (int row = 0; row < table.rowCount(); ++row) {
    const std::string known = table.item(row, 0)->data(Qt::UserRole).toString().toStdString();
    EXPECT_EQ(table.item(row, 0)->text().toStdString(), "[" + known + "]");
    EXPECT_EQ(table.item(row, 1)->text().toStdString(), notes.at(known));
  }
  QListWidget& list = *ui_.listFruits;
  ASSERT_EQ(list.count(), 3);
  for (int row = 0; row < list.count(); ++row) {
    const QString text = list.item(row)->text();
    EXPECT_TRUE(text == "Kiwi-42" || text.startsWith('[')) << text.toStdString();
  }
}

// Spanish sorts the items in another order than English: a template made in either
// language has the same keys, and each loads onto the items it was made of.
TEST_F(SortedViewsTest, ItemsKeepTheirKeysWhereverALanguageSortsThem) {
  const std::map<std::string, std::string> english = {
      {"Horse", "Horse"}, {"Mare", "Mare"},   {"Foal", "Foal"},       {"Ant", "Ant"},
      {"Zebra", "Zebra"}, {"Italy", "Italy"}, {"Germany", "Germany"}, {"Spain", "Spain"}};
  const std::map<std::string, std::string> spanish = {
      {"Horse", "Caballo"}, {"Mare", "Yegua"},   {"Foal", "Potro"},       {"Ant", "Hormiga"},
      {"Zebra", "Cebra"},   {"Italy", "Italia"}, {"Germany", "Alemania"}, {"Spain", "España"}};
  const std::string made_in_english = Template(u"english.lng");
  Load("spanish.lng", "\xEF\xBB\xBF" + Changed(made_in_english, [&](const std::string& value) {
                        const auto found = spanish.find(value);
                        return found != spanish.end() ? found->second : value;
                      }));
  ExpectItemsSay(spanish);
  const std::string made_in_spanish = Template(u"again.lng");
  Load("english.lng", made_in_english);
  ExpectItemsSay(english);
  Load("again.lng", made_in_spanish);
  ExpectItemsSay(spanish);
  // The same keys, in the same order (in files of two encodings).
  const auto keys = [](std::string file) {
    if (file.rfind("\xEF\xBB\xBF", 0) == 0) file.erase(0, 3);
    return Changed(file, [](const std::string&) { return std::string(); });
  };
  EXPECT_EQ(keys(made_in_spanish), keys(made_in_english));
}

// The numbers are those of the items' texts, not of the places the view shows them at,
// which depend on the column it sorts by, its direction and the user's locale: a view
// sorted the other way has the same template.
TEST(SortedViews, ItemsAreNumberedAlikeWhicheverWayTheViewSorts) {
  runtimelang::testing::ScratchDirectory scratch;
  MemoryRuntime runtime(text::FromUtf8(scratch.path().string()));
  const auto template_of = [&](Qt::SortOrder order) {
    QWidget window;
    Ui::SortedViews ui;
    ui.setupUi(&window);
    ui.treeAnimals->sortByColumn(0, order);
    ui.tableCountries->sortByColumn(0, order);
    engine::clsLang lang(runtime);
    AdoptedWindow adopted(window);
    lang.AddForm(adopted);
    runtime.AnswerNextInputBox(u"English");
    runtime.AnswerNextInputBox(u"Tester");
    lang.SaveLang(u"template.lng");
    return scratch.Read("template.lng");
  };
  EXPECT_EQ(template_of(Qt::AscendingOrder), template_of(Qt::DescendingOrder));
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing
