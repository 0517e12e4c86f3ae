// The demonstration program's two windows, as their control collections stand, saved
// as a template and loaded back: the golden file is the template a translator starts from.

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

// Builds two in-memory windows, registers them and three exceptions with the engine, then runs a
// save and a load over them. Fill and FillMenus turn tables of Control rows into controls, and the
// saved bytes are compared with the golden file, so a changed row can call for a changed golden
// file. Texts records the windows before and after loading, which checks the round trip in the
// windows too.
constexpr const char* kGoldenTemplate = LANG_TEST_DATA_DIR "/demo_template.lng";

// Holds pointers and copies no text, which suits the string literals below because they last for
// the whole program.
struct Control {
  const char16_t* name;
  ControlKind kind;
  const char16_t* text;
  // Rows that leave this out get an empty tooltip, not a null pointer.
  const char16_t* tool_tip = u"";
};

void Fill(forms::MemoryForm& form, std::initializer_list<Control> controls) {
  for (const Control& c : controls)
    form.Add(c.name, c.kind, c.text).Let(u"ToolTipText", c.tool_tip);
}

// Menus have no tooltip, so they are added apart.
void FillMenus(forms::MemoryForm& form, std::initializer_list<Control> items) {
  for (const Control& c : items) form.Add(c.name, c.kind, c.text);
}

class DemoTemplateTest : public EngineTest {
 protected:
  DemoTemplateTest()
      : main_(u"frmMain", u"Quorvane приложение"), about_(u"frmAbout", u"О программе ...") {
    using K = ControlKind;
    Fill(main_, {{u"Text1", K::TextBox, u"Текстовое поле"},
                 {u"Command3", K::CommandButton, u"&Об авторе"},
                 {u"Command2", K::CommandButton, u"Тестировать"},
                 {u"Command1", K::CommandButton, u"Создать"},
                 {u"cmbLang", K::ComboBox, u""},
                 {u"Combo1", K::ComboBox, u""},
                 {u"cmdCancel", K::CommandButton, u"&Отменить", u"Выйти без сохранения изменений"},
                 {u"Frame1", K::Frame, u"Приложение"},
                 {u"chFrmFlip", K::CheckBox, u"Прилипать к др. формам"},
                 {u"chScrFlip", K::CheckBox, u"Прилипать к экрану"},
                 {u"chOntop", K::CheckBox, u"Поверх всех окон"},
                 {u"cmdApply", K::CommandButton, u"&Применить", u"Сохранить все изменения и выйти"},
                 {u"Label1", K::Label, u"Язык приложения:"},
                 {u"lblSkin", K::Label, u"Скин приложения:"}});
    FillMenus(main_, {{u"mnuFile", K::Menu, u"&Файл"},
                      {u"mnuNew", K::MenuItem, u"&Новый"},
                      {u"mnuSave", K::MenuItem, u"&Сохранить"},
                      {u"mnuSaveA", K::MenuItem, u"Сохранить &как ..."},
                      {u"SePor1", K::Separator, u"-"},
                      {u"mnuQuit", K::MenuItem, u"&Выйти"},
                      {u"mnuHelp", K::Menu, u"&Помощь"},
                      {u"mnuIndex", K::MenuItem, u"&Содержание"},
                      {u"SePor2", K::Separator, u"-"},
                      {u"mnuAbout", K::MenuItem, u"О программе ..."}});
    // Label1 is also a control of the main window; the two captions don't collide because each
    // window has a section of its own in the file.
    Fill(about_, {{u"txtManual", K::TextBox, u"В данном примере показано ...\r\n"},
                  {u"Label3", K::Label, u"Code: kestrel [kestrel@example.org]"},
                  {u"Label2", K::Label,
                   u"Quorvane приложение с исходным кодом. Специально для forum.example.org."},
                  {u"Label1", K::Label, u"&Окей"}});
    lang_.AddForm(main_);
    lang_.AddForm(about_);
    lang_.AddException(u"Text1", clsLang::exText, 0);
    // These two buttons have a caption as well as a tooltip, so the exception carries a number:
    // without one, the tooltip would take the caption's key.
    lang_.AddException(u"cmdApply", clsLang::exToolTipText, 1);
    lang_.AddException(u"cmdCancel", clsLang::exToolTipText, 1);
  }

  /// Every text the engine may touch, in collection order.
  std::vector<Text> Texts() {
    std::vector<Text> texts;
    for (forms::MemoryForm* form : {&main_, &about_}) {
      texts.push_back(form->Get(u"Caption"));
      auto& controls = form->Controls();
      for (std::int16_t i = 0; i < controls.Count(); ++i) {
        // The cast is unchecked: it relies on both windows being in-memory forms filled through
        // Add.
        auto& control = static_cast<forms::MemoryControl&>(controls.Item(i));
        for (const char16_t* property : {u"Caption", u"Text", u"ToolTipText"}) {
          // The dereference needs a name that PropertyByName knows, so a new entry in the list
          // above must be one too. Properties that a kind lacks are skipped.
          if (forms::KindHas(control.kind(), *forms::PropertyByName(property))) {
            texts.push_back(control.Get(property));
          }
        }
      }
    }
    return texts;
  }

  forms::MemoryForm main_, about_;
};

TEST_F(DemoTemplateTest, SavingTheDesignTextsGivesTheGoldenTemplateAndLoadingItChangesNothing) {
  // Answers are taken in the order queued: the first becomes Language, the second Author. Both
  // must be there before SaveLang asks.
  runtime_.AnswerNextInputBox(u"English");
  runtime_.AnswerNextInputBox(u"Unknown");
  lang_.SaveLang(u"English.lng");
  std::ifstream golden(kGoldenTemplate, std::ios::binary);
  std::stringstream expected;
  expected << golden.rdbuf();
  // A golden file that can't be opened reads as empty, and so does a template that was never
  // saved; without this check the two would compare equal.
  ASSERT_FALSE(expected.str().empty());
  EXPECT_EQ(ReadBytes("English.lng"), expected.str());

  const std::vector<Text> before = Texts();
  lang_.LoadLang(u"English.lng");
  EXPECT_EQ(Texts(), before);
}

}  // namespace
}  // namespace runtimelang::engine::testing
