// "Тестировать" applies the language chosen in the list to both windows.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "demo_fixture.h"

namespace runtimelang::demo::testing {
namespace {

using LanguageTest = DemoTest;

TEST_F(LanguageTest, TestingAFileSwitchesEveryCaptionTheTextAndBothTooltips) {
  for (const char* file : {"English.lng", "Ukrainian.lng", "German.lng"}) {
    SCOPED_TRACE(file);
    Start();
    // Taken before Command2 is clicked, while the window still carries the Russian that start-up
    // applied; the English check below compares with it index by index.
    const std::vector<Shown> russian = Translatables(Main());
    Choose(file);
    Click(u"Command2");

    const std::vector<Shown> main = Translatables(Main());
    EXPECT_EQ(main, Entries(file, u"frmMain", main));
    // "&Файл" is Ukrainian too; English shares nothing with Russian but separators.
    for (std::size_t i = 0; file == std::string("English.lng") && i < main.size(); ++i) {
      if (main[i].text == u"-") continue;
      EXPECT_NE(main[i].text, russian[i].text) << text::ToUtf8(main[i].key);
    }
    // The tool tip is filed under cmdApply1, since cmdApply is the key of the same button's
    // caption.
    EXPECT_EQ(Widget(Main(), u"cmdApply")->toolTip().toStdU16String(),
              Entry(file, u"frmMain", u"cmdApply1"));

    std::vector<Shown> about;
    WithAboutOpen([&] { about = Translatables(About()); });
    EXPECT_EQ(about, Entries(file, u"frmAbout", about));
    EXPECT_NE(about[0].text, u"О программе ...");
    // Unloaded so that the next pass loads the window afresh and its first snapshot is Russian
    // again.
    Main().Unload();
  }
}

// "Application language:" is longer than "Язык приложения:", "Application skin:"
// shorter than "Скин приложения:".
TEST_F(LanguageTest, LabelsFitTheirNewTextFromTheirLeftAndTopEdges) {
  Start();
  QWidget* language = Widget(Main(), u"Label1");
  QWidget* skin = Widget(Main(), u"lblSkin");
  const QRect russian_language = language->geometry(), russian_skin = skin->geometry();
  Choose("English.lng");
  Click(u"Command2");
  EXPECT_EQ(language->pos(), russian_language.topLeft());
  EXPECT_GT(language->width(), russian_language.width());
  EXPECT_EQ(skin->pos(), russian_skin.topLeft());
  EXPECT_LT(skin->width(), russian_skin.width());
}

TEST_F(LanguageTest, CaptionsThatAFileLacksKeepTheLanguageBeforeButTheTextIsAlwaysSet) {
  // Written before Start(), because the list is filled when the main window loads.
  WriteLanguageFile("Partial.lng", {"[frmMain]", "Command1=Сделать", "[Strings]", "Author=x"});
  Start();
  // English goes first, so that a caption Partial.lng lacks shows as "Test" and can be told from
  // the designed "Тестировать".
  Choose("English.lng");
  Click(u"Command2");
  Choose("Partial.lng");
  Click(u"Command2");
  EXPECT_EQ(Main().Controls(u"Command1").Get(u"Caption"), u"Сделать");
  EXPECT_EQ(Main().Controls(u"Command2").Get(u"Caption"), u"Test");
  EXPECT_EQ(Main().Get(u"Caption"), u"Quorvane application");
  // Text1 and the tool tip are set even without an entry: they turn empty rather than stay
  // English.
  EXPECT_EQ(Main().Controls(u"Text1").Get(u"Text"), u"");
  EXPECT_EQ(Widget(Main(), u"cmdCancel")->toolTip(), QString());
}

TEST_F(LanguageTest, TestingWithNoEntryChosenChangesNothing) {
  Start();
  const std::vector<Shown> before = Translatables(Main());
  Click(u"Command2");  // no file to apply: the program's directory itself
  const std::vector<Shown> after = Translatables(Main());
  // Has to hold before the loop, which indexes both lists with the same i.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].text, before[i].text) << text::ToUtf8(after[i].key);
  }
}

}  // namespace
}  // namespace runtimelang::demo::testing
