/*
 * Explains why a value would not read back whole: only Windows-1251 has a limit here, counted in
 * characters, and a value of exactly kMaxValueLength characters still passes.
 */
#include "tools/stored_value.h"

#include "profile/profile_file.h"
#include "text/code_points.h"

namespace runtimelang::lngtool {

std::string WhyNotStorable(std::u16string_view value, profile::TextEncoding encoding) {
  if (encoding != profile::TextEncoding::Windows1251) return "";
  const std::size_t length = text::CountCharacters(value);
  if (length > profile::kMaxValueLength) {
    return "it is " + std::to_string(length) +
           " characters long, and a read gives back only the first " +
           std::to_string(profile::kMaxValueLength);
  }
  return "";
}

}  // namespace runtimelang::lngtool
