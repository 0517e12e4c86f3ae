#include "qt/adopted_windows.h"

#include <algorithm>

namespace runtimelang::qt {

bool AdoptedWindows::Has(const QObject* window) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [&](const Adopted& a) { return a.key == window; });
}

void AdoptedWindows::Add(QWidget& window, const forms::Text& language) {
  if (Has(&window)) return;
  auto form = std::make_unique<forms::qt::AdoptedWindow>(window);
  lang_.AddForm(*form);
  forms::qt::AdoptedWindow& adopted =
      *windows_.emplace_back(Adopted{&window, std::move(form)}).form;
  if (adopted_) adopted_();
  if (language.empty()) return;
  // The new window alone: an engine of its own applies the language to it.
  engine::clsLang single(runtime_);
  single.AddForm(adopted);
  for (const Exception& e : exceptions_) single.AddException(e.control, e.property, e.number);
  single.LoadLang(language);
}

// A running engine call (a modal box of SaveLang) touches a removed window no more, and
// collects no controls after it: the adopted window may go at once.
void AdoptedWindows::Remove(const QObject* window) {
  const auto gone = std::find_if(windows_.begin(), windows_.end(),
                                 [&](const Adopted& a) { return a.key == window; });
  if (gone == windows_.end()) return;
  lang_.RemoveForm(*gone->form);
  windows_.erase(gone);
}

void AdoptedWindows::AddException(const forms::Text& control, std::int32_t property,
                                  std::int32_t number) {
  exceptions_.push_back({control, property, number});
  lang_.AddException(control, property, number);
}

}  // namespace runtimelang::qt
