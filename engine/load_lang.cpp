// Applying a language: first the captions of every registered window and control,
// then the declared exception properties.

#include "engine/batch_scope.h"
#include "engine/exception_pass.h"
#include "engine/integer16.h"
#include "engine/key_claims.h"
#include <runtimelang/clsLang.h>
#include <runtimelang/text.h>

namespace runtimelang::engine {

void clsLang::RunLoadLang(const forms::Text& LangFileName) {
  using namespace std::string_view_literals;
  BatchScope batch(*this, AppRelativePath(LangFileName));
  // Every entry of the pass names the file by the scope's text, which reads it directly.
  const forms::Text& lang_path = batch.file();
  // A file that is not there would blank every exception property: nothing changes.
  if (const profile::Result<void> opened = batch.Open(); !opened) {
    runtime_.LoadFailed(text::FromUtf8(batch.native().string()),
                        text::FromUtf8(opened.error().Message()));
    return;
  }
  myLangFile = lang_path;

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
    const forms::Text caption = ReadKey(section, u"Caption", lang_path);
    if (!caption.empty()) form.Let(u"Caption", caption);
    if (myForms[at] == nullptr) continue;

    controls = &form.Controls();
    const std::int16_t count = ToInteger16(controls->Count());
    claims.Collect(at, section, *controls, count,
                   [this](forms::Object& control) { return HasCaption(control); });
    for (std::int16_t c = 0; c < count; ++c) {
      if (!claims.OwnsCaption(c)) continue;
      forms::Object& control = controls->Item(c);
      // The name whose key the claims found free, read as they were collected.
      const forms::Text& name = claims.NameOf(c);
      const forms::Text text = ReadKey(section, name, lang_path);
      if (text.empty()) continue;
      try {
        control.Let(u"Caption"sv, text);
      } catch (const forms::RuntimeError& error) {
        throw forms::NamingTheProperty(error, u"Caption", name, section);
      }
      if (myForms[at] == nullptr) {  // a handler that the text triggered removed the window
        controls = nullptr;
        break;
      }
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
          control.Let(property, ReadKey(section, key, lang_path));
        } catch (const forms::RuntimeError& error) {
          throw forms::NamingTheProperty(error, property, control_name, section);
        }
      });
}

forms::Text clsLang::GetLangAuthor(const forms::Text& LangFileName) {
  return ReadKey(u"General", u"Author", AppRelativePath(LangFileName));
}

forms::Text clsLang::LoadString(const forms::Text& strVarName) {
  return ReadKey(u"Strings", strVarName, myLangFile);
}

}  // namespace runtimelang::engine
