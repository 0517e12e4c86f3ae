// Applying a language file to the registered windows.

#include <algorithm>

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

class LoadLangTest : public EngineTest {
 protected:
  LoadLangTest() : form_(u"frmMain", u"Main") {
    form_.Add(u"Text1", ControlKind::TextBox, u"field");
    form_.Add(u"cmdCancel", ControlKind::CommandButton, u"&Cancel").Let(u"ToolTipText", u"tip");
    form_.Add(u"Label1", ControlKind::Label, u"Language:");
    lang_.AddForm(form_);
  }
  Text CaptionOf(const char16_t* name) { return form_.Control(name).Get(u"Caption"); }
  Text PropertyOf(const char16_t* name, const char16_t* property) {
    return form_.Control(name).Get(property);
  }
  forms::MemoryForm form_;
};

TEST_F(LoadLangTest, SetsCaptionsWhereTheFileHasTextAndLeavesTheRest) {
  WriteLanguageFile("ru.lng",
                    "[FRMMAIN]\ncaption=Главное\ncmdCancel=&Отмена\nLabel1=\nText1=не трогать\n");
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(form_.Get(u"Caption"), u"Главное");
  EXPECT_EQ(CaptionOf(u"cmdCancel"), u"&Отмена");
  EXPECT_EQ(CaptionOf(u"Label1"), u"Language:");       // an empty entry changes nothing
  EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"field");  // no caption, no exception
  EXPECT_EQ(PropertyOf(u"cmdCancel", u"ToolTipText"), u"tip");
}

TEST_F(LoadLangTest, LanguagesLayerCaptionsButAlwaysOverwriteExceptionProperties) {
  lang_.AddException(u"Text1", clsLang::exText);
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 1);
  WriteLanguageFile("ru.lng",
                    "[frmMain]\nCaption=Главное\nLabel1=Язык:\nText1=поле\ncmdCancel1=подсказка\n");
  WriteLanguageFile("part.lng", "[frmMain]\nLabel1=Мова:\n");
  lang_.LoadLang(u"ru.lng");
  lang_.LoadLang(u"part.lng");
  EXPECT_EQ(form_.Get(u"Caption"), u"Главное");
  EXPECT_EQ(CaptionOf(u"Label1"), u"Мова:");
  EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"");
  EXPECT_EQ(PropertyOf(u"cmdCancel", u"ToolTipText"), u"");
}

TEST_F(LoadLangTest, AMissingFileOrAnEmptyNameChangesNoCaptionAndEmptiesExceptions) {
  lang_.AddException(u"Text1", clsLang::exText);
  WriteLanguageFile("ru.lng", "[Strings]\nAuthor=Автор: \n");
  for (const Text name : {u"missing.lng", u""}) {
    lang_.LoadLang(u"ru.lng");
    EXPECT_EQ(lang_.LoadString(u"Author"), u"Автор:");
    form_.Control(u"Text1").Let(u"Text", u"field");
    lang_.LoadLang(name);
    EXPECT_EQ(form_.Get(u"Caption"), u"Main");
    EXPECT_EQ(CaptionOf(u"cmdCancel"), u"&Cancel");
    EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"");
    EXPECT_EQ(lang_.LoadString(u"Author"), u"");  // the missing file is the current language
  }
  EXPECT_FALSE(Exists("missing.lng"));
}

TEST_F(LoadLangTest, ExceptionsMatchNamesExactlyWhileKeysMatchInAnyCase) {
  lang_.AddException(u"text1", clsLang::exText);
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 1);
  WriteLanguageFile("ru.lng", "[frmMain]\ntext1=нет\nCMDCANCEL1=да\n");
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"field");
  EXPECT_EQ(PropertyOf(u"cmdCancel", u"ToolTipText"), u"да");
}

TEST_F(LoadLangTest, NumberedExceptionsReadTheirOwnKeysInDeclarationOrder) {
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 2);
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, -1);
  lang_.AddException(u"Label1", clsLang::exToolTipText, 0);
  WriteLanguageFile("ru.lng", "[frmMain]\ncmdCancel2=два\ncmdCancel-1=минус\nLabel1=Язык:\n");
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(PropertyOf(u"cmdCancel", u"ToolTipText"), u"минус");  // the later one remains
  // Number 0 on a captioned control: caption and tooltip share the one entry.
  EXPECT_EQ(CaptionOf(u"Label1"), u"Язык:");
  EXPECT_EQ(PropertyOf(u"Label1", u"ToolTipText"), u"Язык:");
}

TEST_F(LoadLangTest, ExceptionNumbersReachTheEndsOfTheirRange) {
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 2147483647);
  lang_.AddException(u"Text1", clsLang::exText, -2147483647 - 1);
  WriteLanguageFile("ru.lng",
                    "[frmMain]\ncmdCancel2147483647=наибольший\nText1-2147483648=наименьший\n");
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(PropertyOf(u"cmdCancel", u"ToolTipText"), u"наибольший");
  EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"наименьший");
}

TEST_F(LoadLangTest, EachWindowReadsItsOwnSectionForASharedControlName) {
  forms::MemoryForm about(u"frmAbout", u"About");
  about.Add(u"Label1", ControlKind::Label, u"&OK");
  about.Add(u"Caption", ControlKind::Label, u"named Caption");
  about.Add(u"Label1", ControlKind::Label, u"second of the array");
  lang_.AddForm(about);
  lang_.AddException(u"Label1", clsLang::exToolTipText, 1);
  WriteLanguageFile("ru.lng",
                    "[frmMain]\nLabel1=Язык:\nLabel11=главное\n"
                    "[frmAbout]\nCaption=О программе\nLabel1=&Окей\nLabel11=о программе\n");
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(CaptionOf(u"Label1"), u"Язык:");
  EXPECT_EQ(PropertyOf(u"Label1", u"ToolTipText"), u"главное");
  auto& controls = about.Controls();
  EXPECT_EQ(controls.Item(0).Get(u"Caption"), u"&Окей");
  EXPECT_EQ(controls.Item(0).Get(u"ToolTipText"), u"о программе");
  EXPECT_EQ(controls.Item(1).Get(u"Caption"), u"О программе");  // shares the window's entry
  EXPECT_EQ(controls.Item(2).Get(u"Caption"), u"&Окей");
  EXPECT_EQ(controls.Item(2).Get(u"ToolTipText"), u"о программе");
}

TEST_F(LoadLangTest, AnExceptionOnAControlWithoutThePropertyStopsTheLoadThere) {
  lang_.AddException(u"Text1", clsLang::exText);
  lang_.AddException(u"Label1", clsLang::exText);  // a label has no Text
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 1);
  WriteLanguageFile("ru.lng", "[frmMain]\nCaption=Главное\nText1=поле\ncmdCancel1=подсказка\n");
  EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(u"ru.lng"); }), forms::kErrNotSupported);
  EXPECT_EQ(form_.Get(u"Caption"), u"Главное");
  EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"поле");
  // cmdCancel stands before Label1 in the collection, so it was done before the error.
  EXPECT_EQ(PropertyOf(u"cmdCancel", u"ToolTipText"), u"подсказка");
}

TEST_F(LoadLangTest, MoreThan32767ControlsOrExceptionsOverflow) {
  forms::MemoryForm big(u"frmBig", u"Big");
  for (int i = 0; i < 32768; ++i) big.Add(u"c", ControlKind::Label, u"x");
  forms::MemoryRuntime runtime(text::FromUtf8(dir_.string()));
  clsLang lang(runtime);
  lang.AddForm(big);
  EXPECT_EQ(ErrorOf([&] { lang.LoadLang(u"missing.lng"); }), forms::kErrOverflow);

  WriteLanguageFile("ru.lng", "[frmMain]\nCaption=Главное\n");
  for (int i = 0; i < 32768; ++i) lang_.AddException(u"none", clsLang::exText);
  EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(u"ru.lng"); }), forms::kErrOverflow);
  EXPECT_EQ(form_.Get(u"Caption"), u"Главное");  // the caption pass came first
}

TEST_F(LoadLangTest, WithoutWindowsOnlyTheCurrentLanguageChanges) {
  forms::MemoryRuntime runtime(text::FromUtf8(dir_.string()));
  clsLang lang(runtime);
  WriteLanguageFile("ru.lng", "[Strings]\nAuthor=Автор: \n[General]\nAuthor=Иван\n");
  WriteLanguageFile("en.lng", "[Strings]\nAuthor=Translated by: \n[General]\nAuthor=John\n");
  EXPECT_EQ(lang.LoadString(u"Author"), u"");
  lang.LoadLang(u"ru.lng");
  EXPECT_EQ(lang.GetLangAuthor(u"en.lng"), u"John");
  EXPECT_EQ(lang.LoadString(u"Author"), u"Автор:");  // still the current language's
  EXPECT_EQ(lang.GetLangAuthor(u"missing.lng"), u"");
  WriteLanguageFile("ru.lng", "[Strings]\nAuthor=Переводчик:\n");  // read as it is now
  EXPECT_EQ(lang.LoadString(u"Author"), u"Переводчик:");
}

// A name that begins with "/" is taken as it is; any other is under the program's
// directory, with "\\" between directories.
TEST_F(LoadLangTest, AnAbsoluteNameIsTakenAsItIsAndARelativeOneUnderTheProgram) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(dir_ / "sub");
  std::ofstream(elsewhere / "ru.lng") << "[frmMain]\nCaption=absolute\n";
  std::ofstream(dir_ / "sub" / "ru.lng") << "[frmMain]\nCaption=relative\n";
  const Text absolute = text::FromUtf8((elsewhere / "ru.lng").string());
  lang_.LoadLang(absolute);
  EXPECT_EQ(form_.Get(u"Caption"), u"absolute");
  lang_.LoadLang(u"sub\\ru.lng");
  EXPECT_EQ(form_.Get(u"Caption"), u"relative");

  lang_.SaveLang(text::FromUtf8((elsewhere / "new.lng").string()));
  EXPECT_TRUE(fs::exists(elsewhere / "new.lng"));
  forms::MemoryControl list(u"List1", ControlKind::ListBox);
  const Text directory = text::FromUtf8(elsewhere.string() + "/");
  lang_.FillLangList(list, directory, u"*.lng", false);
  std::vector<Text> listed = list.items();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<Text>{directory + u"new.lng", directory + u"ru.lng"}));
}

}  // namespace
}  // namespace runtimelang::engine::testing
