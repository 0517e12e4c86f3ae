#pragma once
// The manual of the language engine that the about window shows: Russian in every
// language, never translated, each line ended by CR LF.

#include <runtimelang/forms_text.h>

namespace runtimelang::demo {

forms::Text Manual();

}  // namespace runtimelang::demo
