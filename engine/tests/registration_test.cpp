// Registering windows and exceptions, and which controls count as captioned.

#include "engine_fixture.h"

namespace engine::testing {
namespace {

/// A form that counts how often the engine asks for its name, i.e. visits it.
class CountingForm : public forms::MemoryForm {
 public:
  using MemoryForm::MemoryForm;
  Text Get(forms::TextView property) override {
    if (property == u"Name") ++visits;
    return MemoryForm::Get(property);
  }
  int visits = 0;
};

using RegistrationTest = EngineTest;

TEST_F(RegistrationTest, AWindowRegisteredTwiceIsVisitedTwiceWithTheResultOfOnce) {
  WriteLanguageFile("a.lng", "[frmA]\nCaption=Окно\ncmdOk=&Да\n");
  CountingForm form(u"frmA", u"Window");
  form.Add(u"cmdOk", ControlKind::CommandButton, u"&Yes");
  lang_.AddForm(form);
  lang_.AddForm(form);

  lang_.LoadLang(u"a.lng");
  EXPECT_EQ(form.visits, 2);
  EXPECT_EQ(form.Get(u"Caption"), u"Окно");
  EXPECT_EQ(form.Control(u"cmdOk").Get(u"Caption"), u"&Да");

  runtime_.AnswerNextInputBox(u"English");
  runtime_.AnswerNextInputBox(u"Unknown");
  lang_.SaveLang(u"b.lng");
  EXPECT_EQ(ReadLanguageFile("b.lng"),
            "[General]\r\nLanguage=English\r\nAuthor=Unknown\r\n"
            "[frmA]\r\nCaption=Окно\r\ncmdOk=&Да\r\n");
}

TEST_F(RegistrationTest, TheWindowPast32767IsNotCountedAndRaisesOverflow) {
  CountingForm form(u"frmA");
  for (int i = 0; i < 32767; ++i) lang_.AddForm(form);
  EXPECT_EQ(ErrorOf([&] { lang_.AddForm(form); }), forms::kErrOverflow);
  EXPECT_EQ(ErrorOf([&] { lang_.AddForm(form); }), forms::kErrOverflow);
  lang_.LoadLang(u"missing.lng");
  EXPECT_EQ(form.visits, 32767);
}

TEST_F(RegistrationTest, ExceptionsKeepTheirOwnNameDefaultToNumberZeroAndCountFromTheNextLoad) {
  WriteLanguageFile("a.lng", "[frmA]\nText1=поле\nText10=не то\n");
  forms::MemoryForm form(u"frmA");
  form.Add(u"Text1", ControlKind::TextBox, u"field");
  lang_.AddForm(form);

  lang_.LoadLang(u"a.lng");
  EXPECT_EQ(form.Control(u"Text1").Get(u"Text"), u"field");

  Text name = u"Text1";
  lang_.AddException(name, clsLang::exText);
  name = u"Other";
  lang_.LoadLang(u"a.lng");
  EXPECT_EQ(form.Control(u"Text1").Get(u"Text"), u"поле");
}

TEST_F(RegistrationTest, OnlyControlsWithACaptionGetACaptionEntry) {
  forms::MemoryForm form(u"frmA", u"A");
  const struct {
    const char16_t* name;
    ControlKind kind;
  } controls[] = {{u"Label1", ControlKind::Label},     {u"Command1", ControlKind::CommandButton},
                  {u"Frame1", ControlKind::Frame},     {u"Check1", ControlKind::CheckBox},
                  {u"mnuFile", ControlKind::Menu},     {u"mnuOpen", ControlKind::MenuItem},
                  {u"SePor1", ControlKind::Separator}, {u"Text1", ControlKind::TextBox},
                  {u"Combo1", ControlKind::ComboBox},  {u"List1", ControlKind::ListBox}};
  for (const auto& control : controls) form.Add(control.name, control.kind, u"x");
  lang_.AddForm(form);
  runtime_.AnswerNextInputBox(std::nullopt);
  runtime_.AnswerNextInputBox(std::nullopt);
  lang_.SaveLang(u"t.lng");
  EXPECT_EQ(ReadLanguageFile("t.lng"),
            "[frmA]\r\nCaption=A\r\nLabel1=x\r\nCommand1=x\r\nFrame1=x\r\nCheck1=x\r\n"
            "mnuFile=x\r\nmnuOpen=x\r\nSePor1=x\r\n");
}

TEST_F(RegistrationTest, ACodeOtherThanTextOrToolTipIsStoredButNeverReadOrWritten) {
  WriteLanguageFile("a.lng", "[frmA]\nmnuFile1=x\n");
  forms::MemoryForm form(u"frmA", u"A");
  form.Add(u"mnuFile", ControlKind::Menu, u"&File");  // a menu has neither Text nor tooltip
  lang_.AddForm(form);
  lang_.AddException(u"mnuFile", -13, 1);
  EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(u"a.lng"); }), 0);
  runtime_.AnswerNextInputBox(std::nullopt);
  runtime_.AnswerNextInputBox(std::nullopt);
  EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(u"t.lng"); }), 0);
  EXPECT_EQ(ReadLanguageFile("t.lng"), "[frmA]\r\nCaption=A\r\nmnuFile=&File\r\n");
}

}  // namespace
}  // namespace engine::testing
