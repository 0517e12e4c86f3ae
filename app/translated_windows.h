#pragma once
// The demonstration's translate mode (RUNTIMELANG_TRANSLATE=1): the mode over both
// windows, whose widgets the windows' Qt layer shows it, started once the main window
// has registered them and before it applies its first language, so that the template
// is the windows as designed. Each edit applies the language in use again.

#include <memory>

#include "app/language_follower.h"
#include "windows/program.h"
#include <runtimelang/qt/translate_mode.h>

namespace runtimelang::demo {

class TranslatedWindows final : public LanguageFollower {
 public:
  /// Errors of a reload are the program's: shown, and the program ends.
  explicit TranslatedWindows(forms::Program& program);
  ~TranslatedWindows() override;
  TranslatedWindows(const TranslatedWindows&) = delete;
  TranslatedWindows& operator=(const TranslatedWindows&) = delete;

  void Registered(engine::clsLang& lang) override;
  void Applied(engine::clsLang& lang, const forms::Text& LangFileName) override;
  void Saved(const forms::Text& /*LangFileName*/) override {}

  /// The mode once the main window has registered the windows; null before.
  translate::TranslateMode* mode() { return mode_.get(); }

 private:
  forms::Program& program_;
  engine::clsLang* lang_ = nullptr;  // the main window's
  forms::Text applied_;              // the file it applied last, as it named it
  std::unique_ptr<translate::TranslateMode> mode_;
};

}  // namespace runtimelang::demo
