#pragma once
// The encodings a language file can be in: Windows-1251 without a byte-order mark, the
// Unicode ones with theirs.

#include <string_view>

namespace runtimelang::profile {

enum class TextEncoding { Windows1251, Utf8, Utf16LE, Utf16BE };

/// The name translators and editors know it by: "Windows-1251", "UTF-8", ...
constexpr std::string_view EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Windows1251:
      return "Windows-1251";
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Utf16LE:
      return "UTF-16LE";
    case TextEncoding::Utf16BE:
      return "UTF-16BE";
  }
  return "";
}

}  // namespace runtimelang::profile
