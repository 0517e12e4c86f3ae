// Registering windows and exceptions, and which controls count as captioned.

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

/// A form that counts how often the engine asks for its name, i.e. visits it.
class CountingForm : public forms::MemoryForm {
 public:
  using MemoryForm::MemoryForm;
  // The tests take one read of Name as one visit to the window, so the count is only right while
  // the engine reads the name once per registration in a load. Other properties pass through
  // uncounted.
  Text Get(forms::TextView property) override {
    if (property == u"Name") ++visits;
    return MemoryForm::Get(property);
  }
  int visits = 0;
};

/// A control of another realisation, with only Get, Let and Call of its own: the engine
/// probes it through Object's defaults. Reading its caption runs `onCaptionRead`, which
/// may raise; setting a text runs `onLet`.
class ForeignControl final : public forms::Object {
 public:
  explicit ForeignControl(Text name) : name_(std::move(name)) {}
  Text Get(forms::TextView property) override {
    if (property == u"Name") return name_;
    if (property == u"ToolTipText") return tool_tip;
    // Text ends up here as well, so an exception with exText on this control would raise.
    if (property != u"Caption") throw forms::MakeError(forms::kErrNotSupported);
    // The hook runs before the caption is returned, so one that throws makes the control look as
    // if it had no readable caption.
    if (on_caption_read) on_caption_read();
    return caption;
  }
  void Let(forms::TextView property, const Text& value) override {
    if (property == u"Caption") {
      caption = value;
    } else if (property == u"ToolTipText") {
      tool_tip = value;
    } else {
      throw forms::MakeError(forms::kErrNotSupported);
    }
    // Runs after the value is stored, so a handler sees the new text. A refused property throws
    // before this line and sets off nothing.
    if (on_let) on_let();
  }
  void Call(forms::TextView, const Text&) override {
    throw forms::MakeError(forms::kErrNotSupported);
  }

  Text caption = u"design", tool_tip;
  // Both may stay empty; they are tested before each call, since calling an empty std::function
  // throws.
  std::function<void()> on_caption_read, on_let;

 private:
  Text name_;
};

using RegistrationTest = EngineTest;

TEST_F(RegistrationTest, AWindowRegisteredTwiceIsVisitedTwiceWithTheResultOfOnce) {
  WriteLanguageFile("a.lng", "[frmA]\nCaption=Окно\ncmdOk=&Да\n");
  CountingForm form(u"frmA", u"Window");
  form.Add(u"cmdOk", ControlKind::CommandButton, u"&Yes");
  lang_.AddForm(form);
  lang_.AddForm(form);

  lang_.LoadLang(u"a.lng");
  // Two registrations and one load make two visits. The second visit writes the same texts again,
  // so the result does not differ from a single one.
  EXPECT_EQ(form.visits, 2);
  EXPECT_EQ(form.Get(u"Caption"), u"Окно");
  EXPECT_EQ(form.Control(u"cmdOk").Get(u"Caption"), u"&Да");

  // SaveLang takes the first answer for Language and the second for Author.
  runtime_.AnswerNextInputBox(u"English");
  runtime_.AnswerNextInputBox(u"Unknown");
  lang_.SaveLang(u"b.lng");
  // Although the window is registered twice, its section and its entries appear once.
  EXPECT_EQ(ReadLanguageFile("b.lng"),
            "[General]\r\nLanguage=English\r\nAuthor=Unknown\r\n"
            "[frmA]\r\nCaption=Окно\r\ncmdOk=&Да\r\n");
}

TEST_F(RegistrationTest, TheWindowPast32767IsNotCountedAndRaisesOverflow) {
  CountingForm form(u"frmA");
  // 32767 registrations are accepted; the next one must raise.
  for (int i = 0; i < 32767; ++i) lang_.AddForm(form);
  EXPECT_EQ(ErrorOf([&] { lang_.AddForm(form); }), forms::kErrOverflow);
  // The repeat shows that a refused call leaves the count as it was: it fails in the same way, and
  // the load below still makes exactly 32767 visits.
  EXPECT_EQ(ErrorOf([&] { lang_.AddForm(form); }), forms::kErrOverflow);
  // Windows are visited even if the file has no entries, so an empty file is enough for counting.
  WriteLanguageFile("empty.lng", "");
  lang_.LoadLang(u"empty.lng");
  EXPECT_EQ(form.visits, 32767);
}

TEST_F(RegistrationTest, ExceptionsKeepTheirOwnNameDefaultToNumberZeroAndCountFromTheNextLoad) {
  // Text10 is the trap: number 0 adds nothing to the key, so Text1 must be read and not Text1
  // followed by 0.
  WriteLanguageFile("a.lng", "[frmA]\nText1=поле\nText10=не то\n");
  forms::MemoryForm form(u"frmA");
  form.Add(u"Text1", ControlKind::TextBox, u"field");
  lang_.AddForm(form);

  // No exception is declared yet, and a text box has no caption, so the entry is not used.
  lang_.LoadLang(u"a.lng");
  EXPECT_EQ(form.Control(u"Text1").Get(u"Text"), u"field");

  Text name = u"Text1";
  lang_.AddException(name, clsLang::exText);
  // The caller's variable changes after the call; the exception must still refer to Text1.
  name = u"Other";
  lang_.LoadLang(u"a.lng");
  EXPECT_EQ(form.Control(u"Text1").Get(u"Text"), u"поле");
}

TEST_F(RegistrationTest, OnlyControlsWithACaptionGetACaptionEntry) {
  forms::MemoryForm form(u"frmA", u"A");
  // The text box, combo box and list box at the end have no caption and must be absent from the
  // saved file. Separators count as captioned.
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
  runtime_.AnswerNextInputBox(u"en");
  // With no answer to the second prompt, the Author line is left out of the file.
  runtime_.AnswerNextInputBox(std::nullopt);
  lang_.SaveLang(u"t.lng");
  EXPECT_EQ(ReadLanguageFile("t.lng"),
            "[General]\r\nLanguage=en\r\n[frmA]\r\nCaption=A\r\nLabel1=x\r\nCommand1=x\r\nFrame1="
            "x\r\nCheck1=x\r\n"
            "mnuFile=x\r\nmnuOpen=x\r\nSePor1=x\r\n");
}

TEST_F(RegistrationTest, AnObjectWhoseCaptionReadRaisesAnythingHasNoCaption) {
  // Only Plain can be read. The others raise the two kinds of runtime error, a standard exception
  // and a plain int, so catching std::exception alone would not be enough.
  const struct {
    const char16_t* name;
    std::function<void()> on_caption_read;
  } controls[] = {
      {u"Plain", nullptr},
      {u"Lacking", [] { throw forms::MakeError(forms::kErrNotSupported); }},
      {u"Failing", [] { throw forms::MakeError(forms::kErrInvalidCall); }},
      {u"Broken", [] { throw std::runtime_error("broken"); }},
      {u"Odd", [] { throw 42; }},
  };
  forms::MemoryForm form(u"frmA", u"A");
  std::vector<ForeignControl*> foreign;
  for (const auto& control : controls) {
    auto made = std::make_unique<ForeignControl>(control.name);
    made->on_caption_read = control.on_caption_read;
    // The pointer is taken before ownership moves into the form. The object itself stays where it
    // is, so the pointer is good for as long as the form keeps the control.
    foreign.push_back(made.get());
    form.Add(std::move(made));
  }
  lang_.AddForm(form);
  WriteLanguageFile("a.lng", "[frmA]\nPlain=1\nLacking=2\nFailing=3\nBroken=4\nOdd=5\n");
  // ErrorOf gives 0 when nothing was raised: a failing caption read must stay inside the engine.
  EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(u"a.lng"); }), 0);
  EXPECT_EQ(foreign[0]->caption, u"1");
  // Starts at 1 to pass over Plain. The others have entries 2 to 5 in the file, yet keep their
  // design text because their caption could not be read.
  for (std::size_t i = 1; i < foreign.size(); ++i) EXPECT_EQ(foreign[i]->caption, u"design") << i;

  runtime_.AnswerNextInputBox(u"en");
  runtime_.AnswerNextInputBox(std::nullopt);
  EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(u"t.lng"); }), 0);
  EXPECT_EQ(ReadLanguageFile("t.lng"),
            "[General]\r\nLanguage=en\r\n[frmA]\r\nCaption=A\r\nPlain=1\r\n");
}

TEST_F(RegistrationTest, AnExceptionDeclaredWhileALoadRunsCountsFromTheNextLoad) {
  WriteLanguageFile("a.lng", "[frmA]\ncmdGo1=подсказка\nText1=поле\n");
  forms::MemoryForm form(u"frmA");
  auto made = std::make_unique<ForeignControl>(u"cmdGo");
  ForeignControl& button = *made;
  // The button is added before Text1, so its tooltip handler runs before the load gets to the text
  // box.
  form.Add(std::move(made));
  form.Add(u"Text1", ControlKind::TextBox, u"field");
  lang_.AddForm(form);
  lang_.AddException(u"cmdGo", clsLang::exToolTipText, 1);
  // A handler that declares exceptions as the tooltip changes, many, so that the
  // engine's own lists grow while it walks them.
  button.on_let = [&] {
    // The copies are identical, so applying all of them in the next load gives the same text as
    // applying one.
    for (int i = 0; i < 100; ++i) lang_.AddException(u"Text1", clsLang::exText);
    button.on_let = nullptr;
  };

  lang_.LoadLang(u"a.lng");
  EXPECT_EQ(button.tool_tip, u"подсказка");
  // Text1 is handled after the button, but the load works with the exceptions that were declared
  // when it began.
  EXPECT_EQ(form.Control(u"Text1").Get(u"Text"), u"field");
  lang_.LoadLang(u"a.lng");
  EXPECT_EQ(form.Control(u"Text1").Get(u"Text"), u"поле");
}

TEST_F(RegistrationTest, ACodeOtherThanTextOrToolTipIsStoredButNeverReadOrWritten) {
  WriteLanguageFile("a.lng", "[frmA]\nmnuFile1=x\n");
  forms::MemoryForm form(u"frmA", u"A");
  form.Add(u"mnuFile", ControlKind::Menu, u"&File");  // a menu has neither Text nor tooltip
  lang_.AddForm(form);
  // If this code were treated as Text or as a tooltip, the menu would raise, since it has neither.
  // The load and the save must both pass over it.
  lang_.AddException(u"mnuFile", -13, 1);
  EXPECT_EQ(ErrorOf([&] { lang_.LoadLang(u"a.lng"); }), 0);
  runtime_.AnswerNextInputBox(u"en");
  runtime_.AnswerNextInputBox(std::nullopt);
  EXPECT_EQ(ErrorOf([&] { lang_.SaveLang(u"t.lng"); }), 0);
  // The caption is written as usual, but there is no mnuFile1 line for the exception.
  EXPECT_EQ(ReadLanguageFile("t.lng"),
            "[General]\r\nLanguage=en\r\n[frmA]\r\nCaption=A\r\nmnuFile=&File\r\n");
}

}  // namespace
}  // namespace runtimelang::engine::testing
