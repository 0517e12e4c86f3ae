/*
 * Decodes a command-line operand from UTF-8 to UTF-16 one sequence at a time, stopping at the
 * first byte that begins no character, so no partial text is returned.
 */
#include "tools/text_operand.h"

#include <cstdio>
#include <iostream>

#include "text/code_points.h"
#include "text/utf8.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool {

std::optional<std::u16string> TextOperand(std::string_view command, std::string_view what,
                                          std::string_view bytes) {
  std::u16string decoded;
  // Enough for any input: four UTF-8 bytes become at most two UTF-16 units.
  decoded.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const text::Utf8Sequence sequence = text::Utf8SequenceAt(bytes, i);
    if (sequence.length == 0) {
      char byte[8];
      // Without the cast, a signed char such as 0xC3 would be widened to 0xFFFFFFC3.
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(bytes[i]));
      std::cerr << "lngtool " << command << ": " << what << " is not UTF-8: byte " << byte
                << " at offset " << i << " begins no character\n";
      return std::nullopt;
    }
    text::AppendCodePoint(decoded, sequence.c);
    i += sequence.length;
  }
  return decoded;
}

}  // namespace runtimelang::lngtool
