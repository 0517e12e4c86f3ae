// Writing a language template from what the registered windows show.

#include "engine/tests/engine_fixture.h"
#include "profile/profile_batch.h"

namespace runtimelang::engine::testing {
namespace {

// Holds one window, form_, that the shared engine lang_ knows under the name frmMain. The engine
// reads the window when it saves, not when it is registered: several tests change form_ afterwards
// and expect the new texts in the file.
class SaveLangTest : public EngineTest {
 protected:
  // Text1 carries a Text but no caption, so a plain save leaves it out; it reaches the file only
  // through an exception. The two buttons have both a caption and a tool tip, which lets a test
  // tell which of them was written.
  SaveLangTest() : form_(u"frmMain", u"Main") {
    form_.Add(u"Text1", ControlKind::TextBox, u"field");
    form_.Add(u"cmdCancel", ControlKind::CommandButton, u"&Cancel").Let(u"ToolTipText", u"quit");
    form_.Add(u"cmdApply", ControlKind::CommandButton, u"&Apply").Let(u"ToolTipText", u"save");
    lang_.AddForm(form_);
  }
  // Queues the replies in the order SaveLang asks for them, so it has to run before the save.
  // std::nullopt stands for Cancel and differs from an empty text, which is a valid answer.
  void Answer(forms::NullableText language, forms::NullableText translator) {
    runtime_.AnswerNextInputBox(std::move(language));
    runtime_.AnswerNextInputBox(std::move(translator));
  }
  forms::MemoryForm form_;
};

TEST_F(SaveLangTest, AsksItsTwoQuestionsWithTheFileNameAsTheFirstDefault) {
  // An empty answer still goes on to the second question and leaves the entry "Language=" in the
  // file.
  Answer(u"", u"Unknown");
  lang_.SaveLang(u"new.lng");
  ASSERT_EQ(runtime_.input_boxes().size(), 2u);
  const auto& language = runtime_.input_boxes()[0];
  EXPECT_EQ(language.prompt, u"Input the language name (Русский, English etc. )");
  EXPECT_EQ(language.title, u"Input language name");
  EXPECT_EQ(language.default_text, u"new.lng");
  const auto& translator = runtime_.input_boxes()[1];
  EXPECT_EQ(translator.prompt, u"Input name of the translator");
  EXPECT_EQ(translator.title, u"Input translator name");
  EXPECT_EQ(translator.default_text, u"Unknown");
  EXPECT_EQ(ReadLanguageFile("new.lng"),
            "[General]\r\nLanguage=\r\nAuthor=Unknown\r\n"
            "[frmMain]\r\nCaption=Main\r\ncmdCancel=&Cancel\r\ncmdApply=&Apply\r\n");
}

// An exception's key is the control's name followed by its number, so cmdApply with 1 gives
// cmdApply1=save. With number 0, as with no number, the key is the bare name: cmdCancel=quit then
// takes the place of the caption entry. Exceptions apply to all windows, but a window without the
// named control, such as frmAbout for Text1, gets no entry for it.
TEST_F(SaveLangTest, ExceptionEntriesFollowTheControlsAtTheEndOfEachWindowsSection) {
  forms::MemoryForm about(u"frmAbout", u"About");
  about.Add(u"cmdApply", ControlKind::CommandButton, u"OK").Let(u"ToolTipText", u"close");
  forms::MemoryForm empty(u"frmEmpty", u"Empty");
  lang_.AddForm(about);
  lang_.AddForm(empty);
  lang_.AddException(u"cmdApply", clsLang::exToolTipText, 1);
  lang_.AddException(u"cmdApply", clsLang::exToolTipText, 2);
  lang_.AddException(u"Text1", clsLang::exText);
  lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 0);  // replaces the caption entry
  lang_.AddException(u"cmdcancel", clsLang::exToolTipText, 5);  // letter case differs: nothing
  Answer(u"English", std::nullopt);
  lang_.SaveLang(u"en.lng");
  EXPECT_EQ(ReadLanguageFile("en.lng"),
            "[General]\r\nLanguage=English\r\n"
            "[frmMain]\r\nCaption=Main\r\ncmdCancel=quit\r\ncmdApply=&Apply\r\n"
            "Text1=field\r\ncmdApply1=save\r\ncmdApply2=save\r\n"
            "[frmAbout]\r\nCaption=About\r\ncmdApply=OK\r\ncmdApply1=close\r\ncmdApply2=close\r\n"
            "[frmEmpty]\r\nCaption=Empty\r\n");
}

// The shared entry keeps the place of the first cmdApply and takes the value of the second, as if
// the same key were written twice.
TEST_F(SaveLangTest, ControlsSharingANameShareOneEntryHoldingTheLastValue) {
  form_.Add(u"cmdApply", ControlKind::CommandButton, u"&Apply too");
  Answer(u"en", std::nullopt);
  lang_.SaveLang(u"en.lng");
  EXPECT_EQ(ReadLanguageFile("en.lng"),
            "[General]\r\nLanguage=en\r\n[frmMain]\r\nCaption=Main\r\ncmdCancel=&"
            "Cancel\r\ncmdApply=&Apply too\r\n");
}

// A changed value stays on its own line, and new keys go after the section's last entry, before
// the blank line that ends it. Cancel in the translator's question deletes Author from [General]
// alone; the key of the same name in [Strings] is a text of the program and must stay.
TEST_F(SaveLangTest, SavingIntoAnExistingFileMergesAndCancelRemovesTheAuthor) {
  const std::string before =
      "; hand-written\r\n[General]\r\nLanguage=Русский\r\nAuthor=Иван\r\n\r\n"
      "[frmMain]\r\nCaption=Главное\r\nold=stays\r\n\r\n"
      "[Strings]\r\nAuthor=Автор: \r\n";
  WriteLanguageFile("ru.lng", before);
  Answer(u"Русский", std::nullopt);
  lang_.SaveLang(u"ru.lng");
  EXPECT_EQ(ReadLanguageFile("ru.lng"),
            "; hand-written\r\n[General]\r\nLanguage=Русский\r\n\r\n"
            "[frmMain]\r\nCaption=Main\r\nold=stays\r\ncmdCancel=&Cancel\r\ncmdApply=&Apply\r\n\r\n"
            "[Strings]\r\nAuthor=Автор: \r\n");
}

TEST_F(SaveLangTest, CancelInTheFirstQuestionEndsTheSaveWithNothingWritten) {
  const std::string before =
      "[General]\r\nLanguage=English\r\nAuthor=Ann\r\n[frmMain]\r\nCaption=Main window\r\n";
  WriteLanguageFile("en.lng", before);
  // The caption now differs from the one in the file, so a save that went on after Cancel would
  // show up in the comparison below.
  form_.Let(u"Caption", u"Hauptfenster");
  runtime_.AnswerNextInputBox(std::nullopt);
  lang_.SaveLang(u"en.lng");
  EXPECT_EQ(runtime_.input_boxes().size(), 1u);  // the translator is not asked either
  EXPECT_EQ(ReadLanguageFile("en.lng"), before);
  // The same for a name with no file yet: Cancel must not leave an empty file behind.
  runtime_.AnswerNextInputBox(std::nullopt);
  lang_.SaveLang(u"new.lng");
  EXPECT_FALSE(Exists("new.lng"));
}

// SaveLang on a.lng must give the same bytes as seven single writes on b.lng. Both start with bare
// line feeds, [General] last, no Language entry and Text1 already present, so the line ends, the
// section order and the places of old and new keys are all compared.
TEST_F(SaveLangTest, TheFileIsWhatOneWriteAfterAnotherWouldLeave) {
  WriteLanguageFile("a.lng", "[frmMain]\nCaption=Главное\nText1=x\n[General]\nAuthor=A\n");
  WriteLanguageFile("b.lng", "[frmMain]\nCaption=Главное\nText1=x\n[General]\nAuthor=A\n");
  lang_.AddException(u"Text1", clsLang::exText);
  lang_.AddException(u"cmdApply", clsLang::exToolTipText, 1);
  Answer(u"Русский", u"Unknown");
  lang_.SaveLang(u"a.lng");

  const auto file = dir_ / "b.lng";
  // Pairs of section and key in the order SaveLang writes them, matched by index with values. The
  // order matters, since new keys are appended: cmdCancel has to come before cmdApply, and the
  // exceptions after the captions.
  const std::pair<Text, Text> writes[] = {{u"General", u"Language"}, {u"General", u"Author"},
                                          {u"frmMain", u"Caption"},  {u"frmMain", u"cmdCancel"},
                                          {u"frmMain", u"cmdApply"}, {u"frmMain", u"Text1"},
                                          {u"frmMain", u"cmdApply1"}};
  const Text values[] = {u"Русский", u"Unknown", u"Main", u"&Cancel", u"&Apply", u"field", u"save"};
  for (size_t i = 0; i < std::size(writes); ++i) {
    ASSERT_TRUE(profile::WriteProfileString(file, writes[i].first, writes[i].second, values[i]));
  }
  EXPECT_EQ(ReadBytes("a.lng"), ReadBytes("b.lng"));
}

// The error reaches the caller, but the captions gathered before it are still written. The
// exceptions stop at the failing one: cmdApply1 was registered after it and is missing from the
// file.
TEST_F(SaveLangTest, AnExceptionOnAControlWithoutThePropertyStopsTheSaveKeepingWhatWasWritten) {
  lang_.AddException(u"cmdCancel", clsLang::exText);  // a button has no Text
  lang_.AddException(u"cmdApply", clsLang::exToolTipText, 1);
  Answer(u"English", u"Unknown");
  EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(u"en.lng"); }), forms::kErrNotSupported);
  EXPECT_EQ(ReadLanguageFile("en.lng"),
            "[General]\r\nLanguage=English\r\nAuthor=Unknown\r\n"
            "[frmMain]\r\nCaption=Main\r\ncmdCancel=&Cancel\r\ncmdApply=&Apply\r\n");
}

TEST_F(SaveLangTest, AnUnwritableTargetStillAsksBothQuestionsAndReportsNothing) {
  // Each name gets a runtime and an engine of its own, so the count of input boxes starts at zero.
  // The second name points into a folder that does not exist, and the save must not create it.
  for (const Text name : {u"", u"missing\\en.lng"}) {
    forms::MemoryRuntime runtime(text::FromUtf8(dir_.string()));
    clsLang lang(runtime);
    lang.AddForm(form_);
    EXPECT_EQ(ErrorOf([&] { lang.SaveLang(name); }), 0);
    EXPECT_EQ(runtime.input_boxes().size(), 2u);
  }
  EXPECT_FALSE(Exists("missing"));
  EXPECT_TRUE(fs::is_empty(dir_));
}

// Line breaks are escaped in triple quotes, blanks at the ends quoted: the template
// loaded back gives every text as it was, and injects no line.
TEST_F(SaveLangTest, TextsWithLineBreaksAndBlanksLoadBackUnchanged) {
  // Each text would be damaged if written as it is: the first would add a section and an entry,
  // the second would lose its outer blanks, the third its own quotes, and the fourth mixes a
  // backslash with single CR and LF characters.
  const Text texts[] = {u"first line\r\n[frmMain]\r\nCaption=injected", u" padded ", u"\"quoted\"",
                        u"back\\slash\nand\rend\n"};
  form_.Control(u"Text1").Let(u"Text", texts[0]);
  form_.Control(u"cmdCancel").Let(u"Caption", texts[1]);
  form_.Control(u"cmdApply").Let(u"Caption", texts[2]);
  form_.Let(u"Caption", texts[3]);
  lang_.AddException(u"Text1", clsLang::exText);
  Answer(u"en", std::nullopt);
  lang_.SaveLang(u"en.lng");
  // A line break calls for triple quotes, inside which a backslash is doubled and CR and LF become
  // \r and \n. The text that already has quotes gets a second pair, because loading takes one pair
  // off.
  EXPECT_EQ(ReadLanguageFile("en.lng"),
            "[General]\r\nLanguage=en\r\n[frmMain]\r\nCaption="
            "\"\"\"back\\\\slash\\nand\\rend\\n\"\"\"\r\n"
            "cmdCancel=\" padded \"\r\ncmdApply=\"\"quoted\"\"\r\n"
            "Text1=\"\"\"first line\\r\\n[frmMain]\\r\\nCaption=injected\"\"\"\r\n");
  // With every text overwritten, the values compared below can only have come from the file.
  form_.Control(u"Text1").Let(u"Text", u"changed");
  form_.Control(u"cmdCancel").Let(u"Caption", u"changed");
  form_.Control(u"cmdApply").Let(u"Caption", u"changed");
  form_.Let(u"Caption", u"changed");
  lang_.LoadLang(u"en.lng");
  EXPECT_EQ(form_.Control(u"Text1").Get(u"Text"), texts[0]);
  EXPECT_EQ(form_.Control(u"cmdCancel").Get(u"Caption"), texts[1]);
  EXPECT_EQ(form_.Control(u"cmdApply").Get(u"Caption"), texts[2]);
  EXPECT_EQ(form_.Get(u"Caption"), texts[3]);
}

// The string must still come from ru.lng after the save; en.lng has no [Strings] section that
// could supply it.
TEST_F(SaveLangTest, SavingDoesNotChangeTheCurrentLanguage) {
  WriteLanguageFile("ru.lng", "[Strings]\nAuthor=Автор\n");
  lang_.LoadLang(u"ru.lng");
  Answer(u"English", u"Unknown");
  lang_.SaveLang(u"en.lng");
  EXPECT_EQ(lang_.LoadString(u"Author"), u"Автор");
}

}  // namespace
}  // namespace runtimelang::engine::testing
