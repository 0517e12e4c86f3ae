#pragma once
// Texts of the forms runtime: UTF-16 throughout; a nullable text where the runtime
// can answer "no text at all" (the input box on Cancel), which differs from "".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <runtimelang/export.h>

namespace runtimelang::text {

using Text = std::u16string;
using TextView = std::u16string_view;
using NullableText = std::optional<std::u16string>;

/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
RUNTIMELANG_EXPORT std::string ToUtf8(TextView text);
/// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
RUNTIMELANG_EXPORT Text FromUtf8(std::string_view bytes);

}  // namespace runtimelang::text
