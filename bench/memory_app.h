#pragma once
// An application on the in-memory forms: the forms of a shape, registered with an
// engine whose program directory is the workspace, showing language A's texts. No
// toolkit cost: what is measured on it is the engine's own.

#include <memory>
#include <vector>

#include "bench/shape.h"
#include "forms/testing/memory_form.h"
#include "forms/testing/memory_runtime.h"
#include <runtimelang/clsLang.h>

namespace runtimelang::bench {

class MemoryApp {
 public:
  static constexpr ToolTipKeys kToolTipKeys = ToolTipKeys::Exception;

  explicit MemoryApp(const Shape& shape);

  engine::clsLang& lang() { return lang_; }
  forms::MemoryRuntime& runtime() { return runtime_; }
  forms::MemoryForm& form(int index) { return *forms_[static_cast<std::size_t>(index)]; }
  /// Nothing is left to deliver on the in-memory forms.
  void Settle() {}
  /// Whether the last control shows `language`'s caption: a case did its work.
  bool Shows(Language language);

 private:
  Shape shape_;
  forms::MemoryRuntime runtime_;
  std::vector<std::unique_ptr<forms::MemoryForm>> forms_;
  engine::clsLang lang_;
};

/// Registers the tooltip exception of every tenth control of `shape` with `lang`.
void AddExceptions(engine::clsLang& lang, const Shape& shape);

/// `text` as the forms runtime holds it.
forms::Text Wide(const std::string& text);

}  // namespace runtimelang::bench
