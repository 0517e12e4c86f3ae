/*
 * Keeps the engine and the file it last applied, and builds the translate mode at the first
 * registration; the mode's functions read both from this object when called, so each later change
 * reaches them.
 */
#include "app/translated_windows.h"

#include "windows/qt/shown_objects.h"

namespace runtimelang::demo {
namespace {

QObject* ShownBy(forms::Form& form, forms::Object* control) {
  auto* window = dynamic_cast<forms::Window*>(&form);
  if (window == nullptr) return nullptr;
  return control == nullptr ? forms::qt::ShownWindow(*window)
                            : forms::qt::ShownControl(*window, *control);
}

}  // namespace

TranslatedWindows::TranslatedWindows(forms::Program& program) : program_(program) {}

TranslatedWindows::~TranslatedWindows() = default;

void TranslatedWindows::Registered(engine::clsLang& lang) {
  lang_ = &lang;
  if (mode_ != nullptr) return;  // a main window loaded again: the mode follows its engine
  // Both functions hold this, so the object has to outlive the mode and stay at its address.
  mode_ = std::make_unique<translate::TranslateMode>(
      [this]() -> engine::clsLang& { return *lang_; },
      [this] { program_.Trap([this] { lang_->LoadLang(applied_); }); }, ShownBy);
}

void TranslatedWindows::Applied(engine::clsLang& lang, const forms::Text& LangFileName) {
  lang_ = &lang;
  applied_ = LangFileName;
}

}  // namespace runtimelang::demo
