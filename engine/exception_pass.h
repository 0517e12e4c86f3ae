#pragma once
// The walk shared by loading and saving over the controls that declared exceptions name.

#include "engine/clsLang.h"
#include "engine/exception_key.h"
#include "engine/integer16.h"

namespace engine {

template <typename Visit>
void clsLang::VisitExceptions(Visit visit) {
  const ExceptionIndex exceptions = IndexExceptions();
  for (std::int16_t i = 0; i < myFormsCount; ++i) {
    forms::Form& form = *myForms[static_cast<std::size_t>(i)];
    const forms::Text section = form.Get(u"Name");
    forms::ControlCollection& controls = form.Controls();
    const std::int16_t count = ToInteger16(controls.Count());
    for (std::int16_t c = 0; c < count; ++c) {
      forms::Object& control = controls.Item(c);
      ToInteger16(myExcept.size());  // the counter over the exceptions starts for each control
      const forms::Text name = control.Get(u"Name");
      const auto found = exceptions.find(name);
      if (found == exceptions.end()) continue;
      for (const std::size_t k : found->second) {
        visit(section, control, ExceptionKey(name, myExceptNum[k]), k);
      }
    }
  }
}

}  // namespace engine
