#pragma once
// File names as texts and back, byte for byte. A name is UTF-8 where it is valid UTF-8;
// each byte that is no part of a valid sequence stands in the text as the lone
// surrogate U+DC80..U+DCFF (U+DC00 plus the byte), which no decoded character can be,
// and turns back into that byte. Any other lone surrogate becomes U+FFFD in a name.

#include <string>
#include <string_view>

#include <runtimelang/text.h>

namespace runtimelang::text {

Text FileNameText(std::string_view bytes);
std::string FileNameBytes(TextView name);

}  // namespace runtimelang::text
