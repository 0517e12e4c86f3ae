#pragma once
// What the main window tells of the language files it applies and writes, to a program
// that follows the current language on disk (the demonstration's --watch).

#include <runtimelang/clsLang.h>

namespace runtimelang::demo {

class LanguageFollower {
 public:
  virtual ~LanguageFollower() = default;

  /// `lang` has every window registered and no language applied yet.
  virtual void Registered(engine::clsLang& lang) { (void)lang; }
  /// `lang` has just applied `LangFileName` (whether or not the file exists).
  virtual void Applied(engine::clsLang& lang, const forms::Text& LangFileName) = 0;
  /// `lang` has just written a template into `LangFileName`.
  virtual void Saved(const forms::Text& LangFileName) = 0;
};

}  // namespace runtimelang::demo
