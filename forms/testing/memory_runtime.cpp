/*
 * Records each input box before answering it from the front of the queue, or with its default
 * text, empty if none, when nothing is queued.
 */
#include "forms/testing/memory_runtime.h"

namespace runtimelang::forms {

NullableText MemoryRuntime::InputBox(const Text& prompt, const NullableText& title,
                                     const NullableText& default_text) {
  input_boxes_.push_back({prompt, title, default_text});
  if (answers_.empty()) return default_text.value_or(Text());
  NullableText answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace runtimelang::forms
