// The engine's state, registration and the caption probe.

#include "engine/exception_index.h"
#include "engine/integer16.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

clsLang::clsLang(forms::Runtime& runtime) : runtime_(runtime) {}

clsLang::~clsLang() = default;

void clsLang::AddForm(forms::Form& NewForm) {
  myForms.resize(static_cast<std::size_t>(myFormsCount) + 1);
  myForms[static_cast<std::size_t>(myFormsCount)] = &NewForm;
  myFormsCount = ToInteger16(myFormsCount + 1);
}

void clsLang::AddException(const forms::Text& ExObjName, std::int32_t ExObjProp,
                           std::int32_t NumbOfProp) {
  exceptions_.reset();
  myExcept.push_back(ExObjProp);
  myExceptObj.push_back(ExObjName);
  myExceptNum.push_back(NumbOfProp);
}

bool clsLang::HasCaption(forms::Object& object) {
  using namespace std::string_view_literals;
  try {
    return object.Has(u"Caption"sv);
  } catch (...) {  // whatever the object raises, it has no caption for us
    return false;
  }
}

std::shared_ptr<const ExceptionIndex> clsLang::Exceptions() {
  if (exceptions_ == nullptr) {
    exceptions_ = std::make_shared<const ExceptionIndex>(myExceptObj, [this](std::size_t k) {
      return myExcept[k] == exText || myExcept[k] == exToolTipText;
    });
  }
  return exceptions_;
}

}  // namespace runtimelang::engine
