/*
 * Finds an exchange format by its name, with ASCII letters in either case and "xlf" taken as a
 * second name for XLIFF.
 */
#include "tools/exchange/format.h"

namespace runtimelang::lngtool::exchange {

const Format* FormatNamed(std::string_view name) {
  std::string lower;
  // Done by hand, so that the locale has no say.
  for (const char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (const Format* format : {&kPoFormat, &kTsFormat, &kXliffFormat}) {
    if (format->name == lower) return format;
  }
  if (lower == "xlf") return &kXliffFormat;
  return nullptr;
}

std::string_view FormatNames() { return "po, ts or xliff"; }

}  // namespace runtimelang::lngtool::exchange
