/*
 * Builds a shape's forms control by control, hands each to the engine, then registers the tooltip
 * exceptions, so that a language load finds controls to change. Shows reads the last control back
 * to tell whether a load reached the end.
 */
#include "bench/memory_app.h"

#include "bench/workspace.h"

namespace runtimelang::bench {

// Widens each char by itself and decodes nothing, so `text` must be ASCII.
forms::Text Wide(const std::string& text) { return forms::Text(text.begin(), text.end()); }

void AddExceptions(engine::clsLang& lang, const Shape& shape) {
  for (int c = 0; c < shape.n; ++c) {
    if (HasToolTip(c)) lang.AddException(Wide(ControlName(c)), lang.exToolTipText, kToolTipNumber);
  }
}

MemoryApp::MemoryApp(const Shape& shape)
    : shape_(shape), runtime_(Wide(Workspace::Instance().directory().string())), lang_(runtime_) {
  for (int f = 0; f < shape.Forms(); ++f) {
    auto form =
        std::make_unique<forms::MemoryForm>(Wide(FormName(f)), Wide(FormCaption(Language::A, f)));
    for (int c = shape.FirstControl(f); c < shape.EndControl(f); ++c) {
      const auto kind =
          HasToolTip(c) ? forms::ControlKind::CommandButton : forms::ControlKind::Label;
      forms::MemoryControl& control =
          form->Add(Wide(ControlName(c)), kind, Wide(Caption(Language::A, c)));
      if (HasToolTip(c)) control.Let(u"ToolTipText", Wide(ToolTip(Language::A, c)));
    }
    // Moving the pointer afterwards leaves the form at its address, so a reference taken here
    // stays good.
    lang_.AddForm(*form);
    forms_.push_back(std::move(form));
  }
  AddExceptions(lang_, shape);
}

bool MemoryApp::Shows(Language language) {
  const int last = shape_.n - 1;
  return form(shape_.Forms() - 1).Control(Wide(ControlName(last))).Get(u"Caption") ==
         Wide(Caption(language, last));
}

}  // namespace runtimelang::bench
