// Writing a template: the language's and translator's names the user gives, then the
// captions of every registered window and control, then the declared exception
// properties, each read at the moment it is written.

#include "engine/batch_scope.h"
#include "engine/exception_pass.h"
#include "engine/integer16.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::engine {

void clsLang::SaveLang(const forms::Text& LangFileName) {
  const forms::Text lang_path = AppRelativePath(LangFileName);
  const forms::NullableText language = runtime_.InputBox(
      u"Input the language name (Русский, English etc. )", u"Input language name", LangFileName);
  const forms::NullableText translator =
      runtime_.InputBox(u"Input name of the translator", u"Input translator name", u"Unknown");

  // Opened only now, so the file is read as it is when the writes begin.
  BatchScope batch(*this);
  WriteKey(u"General", u"Language", language, lang_path);
  WriteKey(u"General", u"Author", translator, lang_path);

  // The names as views of known length, and one buffer each for every control's texts:
  // these loops run for every control of every window.
  using namespace std::string_view_literals;
  forms::Text name;
  forms::NullableText value = forms::Text();
  // Each window is asked for its controls once, and the exceptions' pass goes over the
  // same collections: an adopted window walks its whole widget tree for every answer.
  std::vector<forms::ControlCollection*> collections;
  collections.reserve(myForms.size());
  for (std::int16_t i = 0; i < myFormsCount; ++i) {
    forms::Form& form = *myForms[static_cast<std::size_t>(i)];
    const forms::Text section = form.Get(u"Name");
    WriteKey(section, u"Caption", form.Get(u"Caption"), lang_path);

    forms::ControlCollection& controls = *collections.emplace_back(&form.Controls());
    const std::int16_t count = ToInteger16(controls.Count());
    for (std::int16_t c = 0; c < count; ++c) {
      forms::Object& control = controls.Item(c);
      if (HasCaption(control)) {
        control.GetInto(u"Name"sv, name);
        control.GetInto(u"Caption"sv, *value);
        WriteKey(section, name, value, lang_path);
      }
    }
  }

  if (myExcept.empty()) return;
  VisitExceptions(collections, [&](const forms::Text& section, forms::Object& control,
                                   const forms::Text& key, std::size_t k) {
    control.GetInto(myExcept[k] == exText ? u"Text"sv : u"ToolTipText"sv, *value);
    WriteKey(section, key, value, lang_path);
  });
}

}  // namespace runtimelang::engine
