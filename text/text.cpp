/*
 * Converts whole texts between UTF-16 and UTF-8 through one encoder and one decoder, each behind
 * two public functions. The `escaped` flag decides what becomes of malformed bytes: U+FFFD in
 * plain text, or in file names a unit in 0xDC80..0xDCFF that carries the byte. Such a unit turns
 * back into its byte only when it is encoded with the flag set as well.
 */
#include "text/file_name.h"
#include "text/utf8.h"
#include <runtimelang/text.h>

namespace runtimelang::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kEscapedByte = 0xDC00;  // plus the byte, 0x80..0xFF

void AppendUtf16(Text& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// UTF-16 to UTF-8, with lone surrogates as `escaped` says: an escaped byte of a file
// name goes back as that byte, anything else lone as U+FFFD.
std::string Encode(TextView text, bool escaped) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Pairs are matched first, so that the low half of a real pair is not taken for an escaped
    // byte.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (escaped && c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF) {
      // 0xDCE4 becomes the single byte 0xE4; AppendUtf8 would write two bytes for that value.
      out += static_cast<char>(c - kEscapedByte);
      continue;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

Text Decode(std::string_view bytes, bool escaped) {
  Text out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const Utf8Sequence sequence = Utf8SequenceAt(bytes, i);
    if (sequence.length == 0) {
      if (escaped) {
        out += static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(bytes[i]));
      } else {
        AppendUtf16(out, kReplacement);
      }
      // Only one byte is skipped, so the cut-short E2 82 gives two units, and a valid sequence
      // right after a bad byte is still found.
      ++i;
    } else {
      AppendUtf16(out, sequence.c);
      i += sequence.length;
    }
  }
  return out;
}

}  // namespace

std::string ToUtf8(TextView text) { return Encode(text, false); }

Text FromUtf8(std::string_view bytes) { return Decode(bytes, false); }

Text FileNameText(std::string_view bytes) { return Decode(bytes, true); }

std::string FileNameBytes(TextView name) { return Encode(name, true); }

}  // namespace runtimelang::text
