// Applying a language: first the captions of every registered window and control,
// then the declared exception properties.

#include "engine/batch_scope.h"
#include "engine/exception_pass.h"
#include "engine/integer16.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

void clsLang::LoadLang(const forms::Text& LangFileName) {
  const forms::Text lang_path = AppRelativePath(LangFileName);
  myLangFile = lang_path;
  BatchScope batch(*this);

  // The names as views of known length, and one buffer for every control's name: this
  // loop runs for every control of every window.
  using namespace std::string_view_literals;
  forms::Text name;
  // Each window is asked for its controls once, and the exceptions' pass goes over the
  // same collections: an adopted window walks its whole widget tree for every answer.
  std::vector<forms::ControlCollection*> collections;
  collections.reserve(myForms.size());
  for (std::int16_t i = 0; i < myFormsCount; ++i) {
    forms::Form& form = *myForms[static_cast<std::size_t>(i)];
    const forms::Text section = form.Get(u"Name");
    const forms::Text caption = ReadKey(section, u"Caption", lang_path);
    if (!caption.empty()) form.Let(u"Caption", caption);

    forms::ControlCollection& controls = *collections.emplace_back(&form.Controls());
    const std::int16_t count = ToInteger16(controls.Count());
    for (std::int16_t c = 0; c < count; ++c) {
      forms::Object& control = controls.Item(c);
      control.GetInto(u"Name"sv, name);
      const forms::Text text = ReadKey(section, name, lang_path);
      if (HasCaption(control) && !text.empty()) control.Let(u"Caption"sv, text);
    }
  }

  if (myExcept.empty()) return;
  VisitExceptions(collections, [&](const forms::Text& section, forms::Object& control,
                                   const forms::Text& key, std::size_t k) {
    control.Let(myExcept[k] == exText ? u"Text"sv : u"ToolTipText"sv,
                ReadKey(section, key, lang_path));
  });
}

forms::Text clsLang::GetLangAuthor(const forms::Text& LangFileName) {
  return ReadKey(u"General", u"Author", AppRelativePath(LangFileName));
}

forms::Text clsLang::LoadString(const forms::Text& strVarName) {
  return ReadKey(u"Strings", strVarName, myLangFile);
}

}  // namespace runtimelang::engine
