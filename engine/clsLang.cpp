// The engine's state, registration and the caption probe.

#include "engine/clsLang.h"

#include "engine/integer16.h"

namespace engine {

clsLang::clsLang(forms::Runtime& runtime) : runtime_(runtime) {}

clsLang::~clsLang() = default;

void clsLang::AddForm(forms::Form& NewForm) {
  myForms.resize(static_cast<std::size_t>(myFormsCount) + 1);
  myForms[static_cast<std::size_t>(myFormsCount)] = &NewForm;
  myFormsCount = ToInteger16(myFormsCount + 1);
}

void clsLang::AddException(const forms::Text& ExObjName, std::int32_t ExObjProp,
                           std::int32_t NumbOfProp) {
  myExcept.push_back(ExObjProp);
  myExceptObj.push_back(ExObjName);
  myExceptNum.push_back(NumbOfProp);
}

bool clsLang::HasCaption(forms::Object& object) {
  try {
    object.Get(u"Caption");
    return true;
  } catch (...) {  // whatever the object raises, it has no caption for us
    return false;
  }
}

clsLang::ExceptionIndex clsLang::IndexExceptions() const {
  ExceptionIndex index;
  for (std::size_t k = 0; k < myExceptObj.size(); ++k) {
    if (myExcept[k] == exText || myExcept[k] == exToolTipText) {
      index[myExceptObj[k]].push_back(k);
    }
  }
  return index;
}

}  // namespace engine
