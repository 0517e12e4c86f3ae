#include "app/frmMain.h"

#include "app/frmAbout.h"

namespace runtimelang::demo {

using engine::clsLang;
using forms::Event;

frmMain::frmMain(forms::Program& program)
    : Window(program, Layout()), cmbLang(Controls(u"cmbLang")) {
  On(u"Command1", Event::Click, &frmMain::Command1_Click);
  On(u"Command2", Event::Click, &frmMain::Command2_Click);
  On(u"Command3", Event::Click, &frmMain::Command3_Click);
  On(u"cmdApply", Event::Click, &frmMain::cmdApply_Click);
  On(u"cmdCancel", Event::Click, &frmMain::cmdCancel_Click);
  On(u"mnuQuit", Event::Click, &frmMain::mnuQuit_Click);
  On(u"mnuAbout", Event::Click, &frmMain::mnuAbout_Click);
}

frmMain::~frmMain() = default;

void frmMain::Form_Load() {
  engine_runtime_ = std::make_unique<WriteFailureRecorder>(program().runtime());
  Lang = std::make_unique<clsLang>(*engine_runtime_);
  Lang->AddForm(*this);
  Lang->AddForm(program().Get<frmAbout>());
  Lang->FillLangList(cmbLang, u"", u"*.lng", false);
  Lang->AddException(u"Text1", clsLang::exText, 0);
  Lang->AddException(u"cmdApply", clsLang::exToolTipText, 1);
  Lang->AddException(u"cmdCancel", clsLang::exToolTipText, 1);
  for (LanguageFollower* follower : followers_) follower->Registered(*Lang);
  LoadLanguage(u"Russian.lng");  // loads the about window, hidden, to translate it
}

void frmMain::LoadLanguage(const forms::Text& LangFileName) {
  Lang->LoadLang(LangFileName);
  for (LanguageFollower* follower : followers_) follower->Applied(*Lang, LangFileName);
}

// Creates a template: the name is used as typed, extension or not. A template that could
// not be written is reported in a message box, so that no one takes it for made.
void frmMain::Command1_Click() {
  const forms::NullableText file_name =
      program().runtime().InputBox(u"Enter the name of language file", std::nullopt, u"");
  engine_runtime_->TakeFailure();
  Lang->SaveLang(file_name.value_or(u""));
  if (const auto failure = engine_runtime_->TakeFailure()) {
    program().runtime().MsgBox(u"Не удалось записать файл " + failure->file + u": " +
                               failure->reason);
  }
  for (LanguageFollower* follower : followers_) follower->Saved(file_name.value_or(u""));
}

// Tests the language chosen in the list; none chosen reads as a missing file.
void frmMain::Command2_Click() { LoadLanguage(cmbLang.Get(u"Text")); }

// The current language's label for a translator, and the chosen file's translator.
void frmMain::Command3_Click() {
  const forms::Text label = Lang->LoadString(u"Author");
  const forms::Text chosen = cmbLang.Get(u"Text");
  const forms::Text translator = Lang->GetLangAuthor(chosen);
  program().runtime().MsgBox(label + translator);
}

void frmMain::cmdApply_Click() { Unload(); }

void frmMain::cmdCancel_Click() { Unload(); }

void frmMain::mnuQuit_Click() { Unload(); }

void frmMain::mnuAbout_Click() { program().Get<frmAbout>().ShowModal(); }

// With the about window gone too, no window is left and the program ends.
void frmMain::Form_Unload(bool& /*cancel*/) { program().Get<frmAbout>().Unload(); }

}  // namespace runtimelang::demo
