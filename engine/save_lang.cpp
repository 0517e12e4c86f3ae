// Writing a template: the language's and translator's names the user gives, then the
// captions of every registered window and control, then the declared exception
// properties, each read at the moment it is written.

#include "engine/batch_scope.h"
#include "engine/exception_pass.h"
#include "engine/integer16.h"
#include "engine/key_claims.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/text.h>

namespace runtimelang::engine {

void clsLang::RunSaveLang(const forms::Text& LangFileName) {
  using namespace std::string_view_literals;
  const forms::NullableText language = runtime_.InputBox(
      u"Input the language name (Русский, English etc. )", u"Input language name", LangFileName);
  if (!language) return;  // Cancel: the user does not want the template after all
  const forms::NullableText translator =
      runtime_.InputBox(u"Input name of the translator", u"Input translator name", u"Unknown");

  // Opened only now, so the file is read as it is when the writes begin.
  BatchScope batch(*this, AppRelativePath(LangFileName));
  // Every entry of the pass names the file by the scope's text, which writes it directly.
  const forms::Text& lang_path = batch.file();
  WriteKey(u"General", u"Language", language, lang_path);
  WriteKey(u"General", u"Author", translator, lang_path);

  // One buffer for every control's texts: these loops run for every control of every window.
  forms::NullableText value = forms::Text();
  // Each window is asked for its controls once, and the exceptions' pass goes over the
  // same collections: an adopted window walks its whole widget tree for every call.
  std::vector<forms::ControlCollection*> collections;
  const std::int16_t forms_count = myFormsCount;
  collections.reserve(static_cast<std::size_t>(forms_count));
  // The exceptions declared when the pass starts; those declared meanwhile count from the next.
  const std::shared_ptr<const ExceptionIndex> exceptions = Exceptions();
  KeyClaims claims = ClaimsOf(*exceptions, batch.native());
  for (std::int16_t i = 0; i < forms_count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    forms::ControlCollection*& controls = collections.emplace_back(nullptr);
    if (myForms[at] == nullptr) continue;
    forms::Form& form = *myForms[at];
    const forms::Text section = form.Get(u"Name");
    WriteKey(section, u"Caption", form.Get(u"Caption"), lang_path);

    controls = &form.Controls();
    const std::int16_t count = ToInteger16(controls->Count());
    claims.Collect(at, section, *controls, count,
                   [this](forms::Object& control) { return HasCaption(control); });
    for (std::int16_t c = 0; c < count; ++c) {
      if (!claims.OwnsCaption(c)) continue;
      forms::Object& control = controls->Item(c);
      // The name whose key the claims found free, read as they were collected.
      const forms::Text& name = claims.NameOf(c);
      try {
        control.GetInto(u"Caption"sv, *value);
      } catch (const forms::RuntimeError& error) {
        throw forms::NamingTheProperty(error, u"Caption", name, section);
      }
      WriteKey(section, name, value, lang_path);
    }
  }

  if (myExcept.empty()) return;
  VisitExceptions(
      *exceptions, collections,
      [&](std::size_t i, const forms::Text& section, std::int16_t c, forms::Object& control,
          const forms::Text& control_name, const forms::Text& key, std::size_t k) {
        const forms::TextView property = ExceptionProperty(k);
        if (!claims.OwnsException(i, c, k)) return;
        try {
          control.GetInto(property, *value);
        } catch (const forms::RuntimeError& error) {
          throw forms::NamingTheProperty(error, property, control_name, section);
        }
        WriteKey(section, key, value, lang_path);
      });
}

}  // namespace runtimelang::engine
