#pragma once
// What `set` writes so that a read gives the value back as it was given. A read trims
// blanks at a value's ends and takes away one pair of quotes around it: a value that
// has either is written in quotes, which the read then takes away instead.

#include <string>
#include <string_view>

namespace runtimelang::lngtool {

/// The text to write for `value`: `value` itself, or `value` in double quotes.
std::u16string StoredValue(std::u16string_view value);

/// Why no text written gives `value` back (a line break, more characters than a read
/// keeps); "" when one does.
std::string WhyNotStorable(std::u16string_view value);

}  // namespace runtimelang::lngtool
