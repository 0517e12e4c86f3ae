// The entries of the registered windows, walked as SaveLang walks them.

#include "engine/exception_index.h"
#include "engine/exception_key.h"
#include "engine/integer16.h"
#include <runtimelang/lang_entries.h>

namespace runtimelang::engine {

// Lists every registered window by passing a filter that accepts them all to the overload below.
std::vector<LangEntry> LangEntries(clsLang& lang) {
  return LangEntries(lang, [](forms::Form&) { return true; });
}

// Captions of all listed windows come first and the exceptions follow in a second pass over the
// same windows, so the filter is asked once per window.
std::vector<LangEntry> LangEntries(clsLang& lang, const std::function<bool(forms::Form&)>& listed) {
  using namespace std::string_view_literals;
  // What the second pass needs again, kept so that neither the name nor the collection is fetched
  // twice.
  struct Window {
    forms::Form* form;
    forms::Text section;
    forms::ControlCollection* controls;
  };
  std::vector<Window> windows;
  std::vector<LangEntry> entries;
  for (std::int16_t i = 0; i < lang.myFormsCount; ++i) {
    forms::Form& form = *lang.myForms[static_cast<std::size_t>(i)];
    if (!listed(form)) continue;
    // This reference holds only until the next emplace_back, which may move the vector's elements;
    // it isn't used beyond its own turn of the loop.
    const Window& window =
        windows.emplace_back(Window{&form, form.Get(u"Name"sv), &form.Controls()});
    entries.push_back({window.section, u"Caption", &form, nullptr, forms::Property::Caption});
    forms::ControlCollection& controls = *window.controls;
    const std::int16_t count = ToInteger16(controls.Count());
    for (std::int16_t c = 0; c < count; ++c) {
      forms::Object& control = controls.Item(c);
      if (lang.HasCaption(control)) {
        entries.push_back(
            {window.section, control.Get(u"Name"sv), &form, &control, forms::Property::Caption});
      }
    }
  }
  if (lang.myExcept.empty()) return entries;
  // Held as a shared pointer for the whole loop, so the index outlives every Find below.
  const std::shared_ptr<const ExceptionIndex> exceptions = lang.Exceptions();
  for (const Window& window : windows) {
    const std::int16_t count = ToInteger16(window.controls->Count());
    for (std::int16_t c = 0; c < count; ++c) {
      forms::Object& control = window.controls->Item(c);
      const forms::Text name = control.Get(u"Name"sv);
      // Controls without a caption are looked up too, since an exception depends on the name
      // alone.
      for (const std::size_t k : exceptions->Find(name)) {
        LangEntry& entry = entries.emplace_back(
            LangEntry{window.section, {}, window.form, &control, forms::Property::Text});
        // Here k picks the number that goes into the key, and below it picks the property from the
        // parallel myExcept.
        AssignExceptionKey(entry.key, name, lang.myExceptNum[k]);
        if (lang.myExcept[k] == clsLang::exToolTipText)
          entry.property = forms::Property::ToolTipText;
      }
    }
  }
  return entries;
}

forms::Text LangFileInUse(const clsLang& lang) { return lang.myLangFile; }

}  // namespace runtimelang::engine
