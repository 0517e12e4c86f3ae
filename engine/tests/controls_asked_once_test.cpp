// Each LoadLang and SaveLang asks every window for its controls once, though it goes
// over them twice (captions, then exceptions): an adopted window walks its widget tree
// for every call.

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

// Counts how often the engine asks a window for its controls, by overriding Controls() in the
// in-memory form and passing the call on. The fixture registers two such windows and three
// exceptions before a test makes its single LoadLang or SaveLang. The test then checks the
// resulting texts as well as the counts, so a single pass that lost an exception would fail too.
class CountingForm final : public forms::MemoryForm {
 public:
  using MemoryForm::MemoryForm;
  forms::ControlCollection& Controls() override {
    ++asked;
    return MemoryForm::Controls();
  }
  int asked = 0;
};

class ControlsAskedOnceTest : public EngineTest {
 protected:
  ControlsAskedOnceTest() : main_(u"frmMain", u"Main"), about_(u"frmAbout", u"About") {
    main_.Add(u"cmdOK", ControlKind::CommandButton, u"OK").Let(u"ToolTipText", u"Accept");
    main_.Add(u"Text1", ControlKind::TextBox, u"field");
    about_.Add(u"lblInfo", ControlKind::Label, u"Info").Let(u"ToolTipText", u"About it");
    lang_.AddForm(main_);
    lang_.AddForm(about_);
    lang_.AddException(u"cmdOK", clsLang::exToolTipText);
    lang_.AddException(u"Text1", clsLang::exText);
    // The 2 becomes part of the key: the tooltip is kept under lblInfo2, apart from the caption's
    // lblInfo.
    lang_.AddException(u"lblInfo", clsLang::exToolTipText, 2);
  }
  CountingForm main_, about_;
};

TEST_F(ControlsAskedOnceTest, LoadLangStillSetsCaptionsAndEveryWindowsExceptions) {
  WriteLanguageFile("ru.lng",
                    "[frmMain]\ncmdOK=Да\nText1=поле\n[frmAbout]\nlblInfo=Сведения\n"
                    "lblInfo2=О программе\n");
  lang_.LoadLang(u"ru.lng");
  EXPECT_EQ(main_.Control(u"cmdOK").Get(u"Caption"), u"Да");
  EXPECT_EQ(main_.Control(u"cmdOK").Get(u"ToolTipText"), u"Да");  // the bare name's entry
  EXPECT_EQ(main_.Control(u"Text1").Get(u"Text"), u"поле");
  EXPECT_EQ(about_.Control(u"lblInfo").Get(u"Caption"), u"Сведения");
  EXPECT_EQ(about_.Control(u"lblInfo").Get(u"ToolTipText"), u"О программе");
  // One in total, so neither Add in the constructor nor the Control lookups above may go through
  // Controls(), or they would be counted as well.
  EXPECT_EQ(main_.asked, 1);
  EXPECT_EQ(about_.asked, 1);
}

TEST_F(ControlsAskedOnceTest, SaveLangStillWritesCaptionsThenEveryWindowsExceptions) {
  runtime_.AnswerNextInputBox(u"Русский");
  runtime_.AnswerNextInputBox(u"Автор");
  lang_.SaveLang(u"t.lng");
  // cmdOK has one line, holding its tooltip and not its caption OK, because the unnumbered
  // exception shares the caption's key.
  EXPECT_EQ(ReadLanguageFile("t.lng"),
            "[General]\r\nLanguage=Русский\r\nAuthor=Автор\r\n"
            "[frmMain]\r\nCaption=Main\r\ncmdOK=Accept\r\nText1=field\r\n"
            "[frmAbout]\r\nCaption=About\r\nlblInfo=Info\r\nlblInfo2=About it\r\n");
  EXPECT_EQ(main_.asked, 1);
  EXPECT_EQ(about_.asked, 1);
}

}  // namespace
}  // namespace runtimelang::engine::testing
