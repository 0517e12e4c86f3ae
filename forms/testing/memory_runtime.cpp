#include "forms/testing/memory_runtime.h"

namespace runtimelang::forms {

NullableText MemoryRuntime::InputBox(const Text& prompt, const NullableText& title,
                                     const NullableText& defaultText) {
  inputBoxes_.push_back({prompt, title, defaultText});
  if (answers_.empty()) return defaultText.value_or(Text());
  NullableText answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace runtimelang::forms
