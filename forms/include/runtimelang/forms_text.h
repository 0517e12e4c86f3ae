#pragma once
// The texts of the forms runtime are the text layer's: UTF-16, and nullable where the
// runtime can answer "no text at all".

#include <runtimelang/text.h>

namespace runtimelang::forms {

using text::NullableText;
using text::Text;
using text::TextView;

}  // namespace runtimelang::forms
