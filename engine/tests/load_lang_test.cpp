// Applying a language file to the registered windows.

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

// Loads language files into in-memory windows and checks which captions and properties change. A
// caption entry is looked up by control name in the section named after the window, while
// AddException ties a further property to a key made of the control name and a number. Captions
// are set first and exception properties afterwards, control by control. The fixture registers one
// window with a text box, a button and a label; tests declare exceptions and write files before
// they call LoadLang.
class LoadLangTest : public EngineTest {
 protected:
  LoadLangTest() : form_(u"frmMain", u"Main") {
    form_.Add(u"Text1", ControlKind::TextBox, u"field");
    // The tooltip has a starting text so that a test can tell a property left alone from one
    // overwritten with nothing.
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
  // Section and caption key are written in another case than the names in the window, and must
  // still be found.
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
  // The number is appended to the control name: cmdCancel with 1 reads the key cmdCancel1. Without
  // a number, Text1 reads the plain key Text1.
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 1);
  WriteLanguageFile("ru.lng",
                    "[frmMain]\nCaption=Главное\nLabel1=Язык:\nText1=поле\ncmdCancel1=подсказка\n");
  // This file has one caption and no exception entries. Captions it lacks keep the text from
  // ru.lng, but exception properties it lacks are set to empty.
  WriteLanguageFile("part.lng", "[frmMain]\nLabel1=Мова:\n");
  lang_.LoadLang(u"ru.lng");
  lang_.LoadLang(u"part.lng");
  EXPECT_EQ(form_.Get(u"Caption"), u"Главное");
  EXPECT_EQ(CaptionOf(u"Label1"), u"Мова:");
  EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"");
  EXPECT_EQ(PropertyOf(u"cmdCancel", u"ToolTipText"), u"");
}

TEST_F(LoadLangTest, AFileThatCannotBeReadChangesNothingAndIsReported) {
  lang_.AddException(u"Text1", clsLang::exText);
  // The value ends in a space, which the LoadString result checked below does not have.
  WriteLanguageFile("ru.lng", "[frmMain]\nCaption=Главное\n[Strings]\nAuthor=Автор: \n");
  fs::create_directory(dir_ / "folder.lng");
  // An empty name resolves to the program's directory itself, hence the same reason as for
  // folder.lng.
  const struct {
    const char16_t* name;
    std::string path;  // as reported, below the program's directory
    const char16_t* reason;
  } cases[] = {{u"missing.lng", "missing.lng", u"No such file or directory"},
               {u"", "", u"Is a directory"},
               {u"folder.lng", "folder.lng", u"Is a directory"}};
  lang_.LoadLang(u"ru.lng");
  for (const auto& c : cases) {
    // ru.lng has no Text1 entry, so loading it emptied this property. Filling it again makes a
    // failed load visible if it runs the exception pass, which would empty it once more.
    form_.Control(u"Text1").Let(u"Text", u"field");
    const std::size_t before = runtime_.load_failures().size();
    lang_.LoadLang(c.name);
    EXPECT_EQ(form_.Get(u"Caption"), u"Главное");
    EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"field");
    EXPECT_EQ(lang_.LoadString(u"Author"), u"Автор:");  // the language in use stays
    ASSERT_EQ(runtime_.load_failures().size(), before + 1) << text::ToUtf8(c.name);
    const auto& failure = runtime_.load_failures().back();
    EXPECT_EQ(fs::path(text::ToUtf8(failure.file)), fs::path(dir_ / c.path));
    EXPECT_EQ(failure.reason, c.reason);
  }
  // Trying to load a file must not create it.
  EXPECT_FALSE(Exists("missing.lng"));
}

TEST_F(LoadLangTest, ExceptionsMatchNamesExactlyWhileKeysMatchInAnyCase) {
  // The exception's name differs from the control Text1 in case, so it applies to nothing,
  // although the file does have a matching entry. The next exception has the exact name and finds
  // its key in capitals.
  lang_.AddException(u"text1", clsLang::exText);
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 1);
  WriteLanguageFile("ru.lng", "[frmMain]\ntext1=нет\nCMDCANCEL1=да\n");
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"field");
  EXPECT_EQ(PropertyOf(u"cmdCancel", u"ToolTipText"), u"да");
}

TEST_F(LoadLangTest, NumberedExceptionsReadTheirOwnKeysInDeclarationOrder) {
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 2);
  // The sign is part of the key: -1 gives cmdCancel-1. Both exceptions set the same property, so
  // the order of declaration decides what remains.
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
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int, and the
  // minus sign is applied only after the literal has its type.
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
  // This name gives the control the same key as the window's own caption, so one entry would serve
  // two texts.
  about.Add(u"Caption", ControlKind::Label, u"named Caption");
  about.Add(u"Label1", ControlKind::Label, u"second of the array");
  lang_.AddForm(about);
  // One exception serves each control with this name, in both windows. Its key is Label11, read
  // from the section of the window that holds the control.
  lang_.AddException(u"Label1", clsLang::exToolTipText, 1);
  WriteLanguageFile("ru.lng",
                    "[frmMain]\nLabel1=Язык:\nLabel11=главное\n"
                    "[frmAbout]\nCaption=О программе\nLabel1=&Окей\nLabel11=о программе\n");
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(CaptionOf(u"Label1"), u"Язык:");
  EXPECT_EQ(PropertyOf(u"Label1", u"ToolTipText"), u"главное");
  auto& controls = about.Controls();
  // Controls are fetched by position because two of them are called Label1; both must get the same
  // entries.
  EXPECT_EQ(controls.Item(0).Get(u"Caption"), u"&Окей");
  EXPECT_EQ(controls.Item(0).Get(u"ToolTipText"), u"о программе");
  EXPECT_EQ(controls.Item(1).Get(u"Caption"), u"named Caption");  // the window's entry
  // Only the clash over Caption is recorded. Two controls sharing the key Label1 do not count as a
  // collision.
  ASSERT_EQ(runtime_.collisions().size(), 1u);
  EXPECT_EQ(runtime_.collisions()[0].reason,
            u"[frmAbout] Caption: the Caption of control \"Caption\" would share this entry with "
            u"the window's caption; it keeps its text");
  EXPECT_EQ(controls.Item(2).Get(u"Caption"), u"&Окей");
  EXPECT_EQ(controls.Item(2).Get(u"ToolTipText"), u"о программе");
}

TEST_F(LoadLangTest, AnExceptionOnAControlWithoutThePropertyStopsTheLoadThere) {
  lang_.AddException(u"Text1", clsLang::exText);
  lang_.AddException(u"Label1", clsLang::exText);  // a label has no Text
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 1);
  // Label1 has no entry here, yet its exception still raises: a missing entry means setting the
  // property to empty, and a label has no Text to set.
  WriteLanguageFile("ru.lng", "[frmMain]\nCaption=Главное\nText1=поле\ncmdCancel1=подсказка\n");
  try {
    lang_.LoadLang(u"ru.lng");
    // Reached only if LoadLang returns normally, which would otherwise let the test pass without
    // checking the error.
    ADD_FAILURE() << "no error";
  } catch (const forms::RuntimeError& error) {
    EXPECT_EQ(error.number(), forms::kErrNotSupported);
    EXPECT_STREQ(error.what(),
                 "Object doesn't support this property or method: Text of control \"Label1\" in "
                 "window \"frmMain\"");
  }
  EXPECT_EQ(form_.Get(u"Caption"), u"Главное");
  EXPECT_EQ(PropertyOf(u"Text1", u"Text"), u"поле");
  // cmdCancel stands before Label1 in the collection, so it was done before the error.
  EXPECT_EQ(PropertyOf(u"cmdCancel", u"ToolTipText"), u"подсказка");
}

TEST_F(LoadLangTest, MoreThan32767ControlsOrExceptionsOverflow) {
  forms::MemoryForm big(u"frmBig", u"Big");
  // 32768 is one more than a signed 16-bit index can count, the type by which the collection's
  // Item takes its position.
  for (int i = 0; i < 32768; ++i) big.Add(u"c", ControlKind::Label, u"x");
  forms::MemoryRuntime runtime(text::FromUtf8(dir_.string()));
  // A separate engine keeps the big window away from lang_, which is used below for the exception
  // limit alone.
  clsLang lang(runtime);
  lang.AddForm(big);
  // There is no section for frmBig, so the overflow comes from the number of controls and not from
  // an entry being applied.
  WriteLanguageFile("ru.lng", "[frmMain]\nCaption=Главное\n");
  EXPECT_EQ(ErrorOf([&] { lang.LoadLang(u"ru.lng"); }), forms::kErrOverflow);

  // No control is called none, so these exceptions would change nothing; their number alone raises
  // the error.
  for (int i = 0; i < 32768; ++i) lang_.AddException(u"none", clsLang::exText);
  EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(u"ru.lng"); }), forms::kErrOverflow);
  EXPECT_EQ(form_.Get(u"Caption"), u"Главное");  // the caption pass came first
}

TEST_F(LoadLangTest, WithoutWindowsOnlyTheCurrentLanguageChanges) {
  forms::MemoryRuntime runtime(text::FromUtf8(dir_.string()));
  clsLang lang(runtime);
  // Author stands in both sections with different values, which shows where each call reads:
  // LoadString in [Strings], GetLangAuthor in [General].
  WriteLanguageFile("ru.lng", "[Strings]\nAuthor=Автор: \n[General]\nAuthor=Иван\n");
  WriteLanguageFile("en.lng", "[Strings]\nAuthor=Translated by: \n[General]\nAuthor=John\n");
  // Before the first load there is no current language, and a lookup gives an empty text.
  EXPECT_EQ(lang.LoadString(u"Author"), u"");
  lang.LoadLang(u"ru.lng");
  // Asking for another file's author must not make that file the current language.
  EXPECT_EQ(lang.GetLangAuthor(u"en.lng"), u"John");
  EXPECT_EQ(lang.LoadString(u"Author"), u"Автор:");  // still the current language's
  EXPECT_EQ(lang.GetLangAuthor(u"missing.lng"), u"");
  WriteLanguageFile("ru.lng", "[Strings]\nAuthor=Переводчик:\n");  // read as it is now
  EXPECT_EQ(lang.LoadString(u"Author"), u"Переводчик:");
}

}  // namespace
}  // namespace runtimelang::engine::testing
