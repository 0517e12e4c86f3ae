#pragma once
// The engine counts windows, controls and exceptions in 16-bit signed integers: a count
// past 32767 raises the runtime's Overflow (6), and what was done before it stays done.

#include <cstdint>
#include <limits>

#include <runtimelang/runtime_error.h>

namespace runtimelang::engine {

template <typename Count>
std::int16_t ToInteger16(Count count) {
  const auto value = static_cast<long long>(count);
  if (value > std::numeric_limits<std::int16_t>::max() ||
      value < std::numeric_limits<std::int16_t>::min()) {
    throw forms::MakeError(forms::kErrOverflow);
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace runtimelang::engine
