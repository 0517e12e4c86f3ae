// The engine's state, registration, the caption probe, and the order of its passes.

#include <algorithm>

#include "engine/batch_scope.h"
#include "engine/exception_index.h"
#include "engine/integer16.h"
#include "engine/key_claims.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

// Marks a LoadLang or SaveLang as running, and drops the windows removed meanwhile
// when it ends, however it ends.
class clsLang::PassScope {
 public:
  explicit PassScope(clsLang& lang) : lang_(lang) { lang_.in_pass_ = true; }
  ~PassScope() {
    lang_.in_pass_ = false;
    lang_.DropRemovedForms();
  }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  clsLang& lang_;
};

clsLang::clsLang(forms::Runtime& runtime) : runtime_(runtime) {}

clsLang::~clsLang() = default;

void clsLang::AddForm(forms::Form& NewForm) {
  myForms.resize(static_cast<std::size_t>(myFormsCount) + 1);
  myForms[static_cast<std::size_t>(myFormsCount)] = &NewForm;
  myFormsCount = ToInteger16(myFormsCount + 1);
}

void clsLang::RemoveForm(forms::Form& old_form) {
  // A running pass holds indices into myForms: the entry is emptied now, dropped after it.
  std::replace(myForms.begin(), myForms.end(), &old_form, static_cast<forms::Form*>(nullptr));
  if (!in_pass_) DropRemovedForms();
}

void clsLang::DropRemovedForms() {
  myForms.erase(std::remove(myForms.begin(), myForms.end(), nullptr), myForms.end());
  myFormsCount = static_cast<std::int16_t>(myForms.size());  // never more than it was
}

void clsLang::AddException(const forms::Text& ExObjName, std::int32_t ExObjProp,
                           std::int32_t NumbOfProp) {
  exceptions_.reset();
  myExcept.push_back(ExObjProp);
  myExceptObj.push_back(ExObjName);
  myExceptNum.push_back(NumbOfProp);
}

void clsLang::LoadLang(const forms::Text& LangFileName) { Run({false, LangFileName}); }

void clsLang::SaveLang(const forms::Text& LangFileName) { Run({true, LangFileName}); }

void clsLang::Run(DeferredCall call) {
  if (in_pass_) {
    deferred_.push_back(std::move(call));
    return;
  }
  try {
    for (;;) {
      {
        PassScope pass(*this);
        if (call.save) {
          RunSaveLang(call.file);
        } else {
          RunLoadLang(call.file);
        }
      }
      if (deferred_.empty()) return;
      call = std::move(deferred_.front());
      deferred_.pop_front();
    }
  } catch (...) {
    deferred_.clear();  // they were asked for after a call that did not finish
    throw;
  }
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

KeyClaims clsLang::ClaimsOf(const ExceptionIndex& exceptions, const std::filesystem::path& file) {
  return KeyClaims(
      runtime_, batch_->batch(), file,
      {exceptions, myExceptNum, [this](std::size_t k) { return ExceptionProperty(k); }},
      static_cast<std::size_t>(myFormsCount));
}

forms::TextView clsLang::ExceptionProperty(std::size_t k) const {
  using namespace std::string_view_literals;
  return myExcept[k] == exText ? u"Text"sv : u"ToolTipText"sv;
}

}  // namespace runtimelang::engine
