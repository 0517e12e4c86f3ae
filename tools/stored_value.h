#pragma once
// Whether a value `set` or `import` writes reads back as it was given. The store writes
// every value so that it reads back (quotes around blanks and quotes at its ends, triple
// quotes and escapes for line breaks: profile/value_form.h); only a Windows-1251 file's
// read cuts it short.

#include <string>
#include <string_view>

#include "profile/text_encoding.h"

namespace runtimelang::lngtool {

/// Why no text written into a file in `encoding` gives `value` back (more characters
/// than a read of a Windows-1251 file keeps); "" when one does.
std::string WhyNotStorable(std::u16string_view value,
                           profile::TextEncoding encoding = profile::TextEncoding::Windows1251);

}  // namespace runtimelang::lngtool
