#pragma once
// Windows-1251, the 8-bit code page of language files without a byte-order mark.

#include <string>
#include <string_view>

namespace runtimelang::text {

/// Windows-1251 bytes to UTF-16. The one byte the code page leaves undefined (0x98)
/// maps to the unit of the same value, so decoding and encoding again changes no byte.
std::u16string DecodeWindows1251(std::string_view bytes);

/// The character of one Windows-1251 byte.
char16_t DecodeWindows1251Byte(unsigned char b);

/// UTF-16 to Windows-1251. A character the code page cannot hold becomes "?".
std::string EncodeWindows1251(std::u16string_view text);
/// EncodeWindows1251, appended to `bytes`.
void AppendWindows1251(std::u16string_view text, std::string& bytes);

/// Whether Windows-1251 holds `c` (so that it survives a round trip).
bool Windows1251Holds(char16_t c);

}  // namespace runtimelang::text
