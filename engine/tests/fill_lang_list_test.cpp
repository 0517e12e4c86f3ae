// Listing language files into a list control, and how names are joined to the
// program's directory.

#include <algorithm>

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

// Builds a program directory holding language files, an ini file, two subdirectories and a
// directory whose own name ends in .lng, then checks which entries FillLangList puts into a
// control and how each is spelled. The fixture's constructor lays out the tree before a test body
// runs, so the expected lists below depend on it. Tests read the combo box through a sorted copy
// or build a control of their own.
class FillLangListTest : public EngineTest {
 protected:
  FillLangListTest() : list_(u"cmbLang", ControlKind::ComboBox) {
    // This also creates lang itself, which must exist before lang/Deutsch.lng is written, because
    // an ofstream creates no directories.
    fs::create_directories(dir_ / "lang" / "folder.lng");
    fs::create_directories(dir_ / "sub");
    for (const char* name :
         {"Russian.lng", "English.lng", "setup.ini", "lang/Deutsch.lng", "sub/Polski.lng"}) {
      std::ofstream(dir_ / name) << "[General]\n";
    }
  }
  std::vector<Text> Items() {
    // Directory iteration has no promised order, so the entries are sorted before they are
    // compared.
    std::vector<Text> items = list_.items();
    std::sort(items.begin(), items.end());
    return items;
  }
  Text App() { return text::FromUtf8(dir_.string()); }
  forms::MemoryControl list_;
};

TEST_F(FillLangListTest, ListsFullPathsOfIniFilesByDefault) {
  lang_.FillLangList(list_);
  EXPECT_EQ(Items(), std::vector<Text>{App() + u"\\setup.ini"});
}

TEST_F(FillLangListTest, ListsNamesRelativeToTheProgramWithoutFullPath) {
  lang_.FillLangList(list_, u"", u"*.lng", false);
  EXPECT_EQ(Items(), (std::vector<Text>{u"English.lng", u"Russian.lng"}));
  // Items() is sorted, so index 1 is Russian.lng.
  lang_.LoadLang(Items()[1]);  // an entry is what LoadLang takes
}

TEST_F(FillLangListTest, ListsASubdirectoryButNotTheDirectoriesInIt) {
  lang_.FillLangList(list_, u"lang\\", u"*.lng", false);
  EXPECT_EQ(Items(), std::vector<Text>{u"lang\\Deutsch.lng"});
  forms::MemoryControl full(u"List1", ControlKind::ListBox);
  // The upper-case pattern still has to find Deutsch.lng, so matching ignores letter case.
  lang_.FillLangList(full, u"lang\\", u"*.LNG", true);
  EXPECT_EQ(full.items(), std::vector<Text>{App() + u"\\lang\\Deutsch.lng"});
}

TEST_F(FillLangListTest, ASecondCallListsEveryFileAgain) {
  lang_.FillLangList(list_, u"sub\\", u"*.lng", false);
  lang_.FillLangList(list_, u"sub\\", u"*.lng", false);
  EXPECT_EQ(Items(), (std::vector<Text>{u"sub\\Polski.lng", u"sub\\Polski.lng"}));
}

TEST_F(FillLangListTest, AListWithoutAddItemRaisesOnlyWhenAFileIsFound) {
  forms::MemoryControl label(u"Label1", ControlKind::Label);
  EXPECT_EQ(ErrorOf([&] { lang_.FillLangList(label, u"none\\", u"*.lng"); }), 0);
  // Files exist here but none matches; the error comes only with the next call, where there is an
  // entry to add.
  EXPECT_EQ(ErrorOf([&] { lang_.FillLangList(label, u"", u"*.xyz"); }), 0);
  EXPECT_EQ(ErrorOf([&] { lang_.FillLangList(label, u"", u"*.lng"); }), forms::kErrNotSupported);
}

TEST_F(FillLangListTest, JoinsNamesToTheProgramsDirectoryWithExactlyOneBackslash) {
  const struct {
    Text app_path, lang_dir, entry;
  } cases[] = {
      {App(), u"sub\\", App() + u"\\sub\\Polski.lng"},
      {App() + u"\\", u"sub\\", App() + u"\\sub\\Polski.lng"},  // already ends in "\"
      {App() + u"/", u"sub\\", App() + u"/\\sub\\Polski.lng"},  // "/" is no separator
      {App(), u"\\sub\\", App() + u"\\\\sub\\Polski.lng"},      // doubled, not corrected
  };
  for (const auto& c : cases) {
    // Each spelling of the path needs its own runtime and engine, since the fixture's lang_
    // already belongs to another runtime.
    forms::MemoryRuntime runtime(c.app_path);
    clsLang lang(runtime);
    forms::MemoryControl list(u"List1", ControlKind::ListBox);
    lang.FillLangList(list, c.lang_dir, u"*.lng");
    EXPECT_EQ(list.items(), std::vector<Text>{c.entry}) << text::ToUtf8(c.app_path);
  }
}

}  // namespace
}  // namespace runtimelang::engine::testing
