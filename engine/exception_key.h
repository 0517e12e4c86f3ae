#pragma once
// The key of an exception's entry: the control's name, followed by the exception's
// number in decimal unless it is 0 ("cmdApply" and 1 give "cmdApply1", -1 "cmdApply-1").

#include <charconv>
#include <cstdint>

#include <runtimelang/forms_text.h>

namespace runtimelang::engine {

/// Puts the key into `key`, in the storage it already has where it fits.
inline void AssignExceptionKey(forms::Text& key, forms::TextView control_name,
                               std::int32_t number) {
  key.assign(control_name);
  if (number == 0) return;
  char digits[12];  // "-2147483648"
  const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  for (const char* digit = digits; digit != end; ++digit) key += static_cast<char16_t>(*digit);
}

}  // namespace runtimelang::engine
