/*
 * Passes an input box on to the wrapped runtime and notes when the first one since StartTemplate
 * came back without an answer.
 */
#include "qt/questions_runtime.h"

namespace runtimelang::qt {

forms::NullableText QuestionsRuntime::InputBox(const forms::Text& prompt,
                                               const forms::NullableText& title,
                                               const forms::NullableText& default_text) {
  forms::NullableText answer = runtime_.InputBox(prompt, title, default_text);
  // An empty text is still an answer; only a null one counts as cancelled.
  if (++questions_ == 1 && !answer) first_cancelled_ = true;
  return answer;
}

}  // namespace runtimelang::qt
