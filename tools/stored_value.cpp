#include "tools/stored_value.h"

#include "profile/profile_file.h"
#include "profile/profile_line.h"
#include "text/code_points.h"

namespace runtimelang::lngtool {

std::u16string StoredValue(std::u16string_view value) {
  const bool loses_blanks = profile::TrimBlanks(value).size() != value.size();
  const bool loses_quotes = profile::Unquote(value).size() != value.size();
  if (!loses_blanks && !loses_quotes) return std::u16string(value);
  return u'"' + std::u16string(value) + u'"';
}

std::string WhyNotStorable(std::u16string_view value) {
  if (value.find_first_of(u"\r\n") != std::u16string_view::npos) {
    return "it holds a line break, and a value is one line";
  }
  const std::size_t length = text::CountCharacters(value);
  if (length > profile::kMaxValueLength) {
    return "it is " + std::to_string(length) +
           " characters long, and a read gives back only the first " +
           std::to_string(profile::kMaxValueLength);
  }
  return "";
}

}  // namespace runtimelang::lngtool
