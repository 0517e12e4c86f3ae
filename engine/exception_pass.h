#pragma once
// The walk shared by loading and saving over the controls that declared exceptions name.

#include "engine/exception_index.h"
#include "engine/exception_key.h"
#include "engine/integer16.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

template <typename Visit>
void clsLang::VisitExceptions(const ExceptionIndex& exceptions,
                              const std::vector<forms::ControlCollection*>& controls, Visit visit) {
  using namespace std::string_view_literals;
  forms::Text name, key;  // one buffer each for every control
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i] == nullptr || myForms[i] == nullptr) continue;  // removed meanwhile
    forms::Form& form = *myForms[i];
    const forms::Text section = form.Get(u"Name");
    forms::ControlCollection& collection = *controls[i];
    const std::int16_t count = ToInteger16(collection.Count());
    for (std::int16_t c = 0; c < count && myForms[i] != nullptr; ++c) {
      forms::Object& control = collection.Item(c);
      ToInteger16(myExcept.size());  // the counter over the exceptions starts for each control
      control.GetInto(u"Name"sv, name);
      for (const std::size_t k : exceptions.Find(name)) {
        AssignExceptionKey(key, name, myExceptNum[k]);
        visit(i, section, c, control, name, key, k);
        if (myForms[i] == nullptr) break;  // a handler that the visit triggered removed it
      }
    }
  }
}

}  // namespace runtimelang::engine
