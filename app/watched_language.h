#pragma once
// The demonstration's --watch: the language file the main window applied last is
// applied again, on both windows, whenever a translator saves it.

#include "app/language_follower.h"
#include "windows/program.h"
#include <runtimelang/qt/language_watcher.h>

namespace runtimelang::demo {

class WatchedLanguage final : public LanguageFollower {
 public:
  /// Errors of a reload are the program's: shown, and the program ends.
  explicit WatchedLanguage(forms::Program& program);

  void Applied(engine::clsLang& lang, const forms::Text& LangFileName) override;
  void Saved(const forms::Text& LangFileName) override;

  forms::qt::LanguageWatcher& watcher() { return watcher_; }

 private:
  engine::clsLang* lang_ = nullptr;  // the main window's, as it applied the file
  forms::qt::LanguageWatcher watcher_;
};

}  // namespace runtimelang::demo
