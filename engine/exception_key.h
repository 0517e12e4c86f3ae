#pragma once
// The key of an exception's entry: the control's name, followed by the exception's
// number in decimal unless it is 0 ("cmdApply" and 1 give "cmdApply1", -1 "cmdApply-1").

#include <cstdint>
#include <string>

#include "forms/text.h"

namespace engine {

inline forms::Text ExceptionKey(const forms::Text& controlName, std::int32_t number) {
  if (number == 0) return controlName;
  forms::Text key = controlName;
  for (char digit : std::to_string(number)) key += static_cast<char16_t>(digit);
  return key;
}

}  // namespace engine
