/*
 * Has a watcher follow the language file applied last and loads it into the engine kept here, each
 * reload running inside the program's Trap.
 */
#include "app/watched_language.h"

namespace runtimelang::demo {

WatchedLanguage::WatchedLanguage(forms::Program& program)
    : watcher_(
          program.runtime(),
          [this](const forms::Text& LangFileName) {
            if (lang_ != nullptr) lang_->LoadLang(LangFileName);
          },
          [&program](const std::function<void()>& reload) { program.Trap(reload); }) {}

void WatchedLanguage::Applied(engine::clsLang& lang, const forms::Text& LangFileName) {
  // Set before Follow, so that a reload finds the engine.
  lang_ = &lang;
  watcher_.Follow(LangFileName);
}

void WatchedLanguage::Saved(const forms::Text& LangFileName) { watcher_.Saved(LangFileName); }

}  // namespace runtimelang::demo
