#pragma once
// The start-up window, dressed as an application's settings dialog. It owns the
// language engine: its Load event registers both windows, lists the language files
// and applies "Russian.lng"; three buttons create a template, test the chosen language
// and show its translator.

#include <memory>
#include <vector>

#include "app/language_follower.h"
#include "app/write_failure_recorder.h"
#include "windows/program.h"
#include "windows/window.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::demo {

class frmMain final : public forms::Window {
 public:
  explicit frmMain(forms::Program& program);
  ~frmMain() override;

  /// The window as designed: its attributes and controls in layout order.
  static const forms::FormLayout& Layout();

  /// From now on `follower` hears of the engine and of every language file the window
  /// applies or writes, after the followers added before it.
  void AddFollower(LanguageFollower& follower) { followers_.push_back(&follower); }

 private:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void cmdApply_Click();
  void cmdCancel_Click();
  void mnuQuit_Click();
  void mnuAbout_Click();

  void LoadLanguage(const forms::Text& LangFileName);

  std::unique_ptr<WriteFailureRecorder> engine_runtime_;  // the runtime the engine is given
  std::unique_ptr<engine::clsLang> Lang;
  forms::Control& cmbLang;
  std::vector<LanguageFollower*> followers_;
};

}  // namespace runtimelang::demo
