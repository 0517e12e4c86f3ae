/*
 * Converts language file bytes between UTF-8 and UTF-16 without losing bytes that are not UTF-8.
 * Decode turns each such byte into a lone low surrogate, and Encode turns that unit back into the
 * byte, so a file with stray bytes survives being read and written.
 */
#include "engine/code_points.h"
#include "engine/unicode_codecs.h"

namespace engine {
namespace {

// Such bytes are 0x80 or above, so their units lie in 0xDC80 to 0xDCFF: 0xFF becomes 0xDCFF. They
// cannot be mistaken for decoded text, since SequenceAt rejects encoded surrogates.
constexpr char16_t kByteUnits = 0xDC00;  // + a byte that begins no well-formed sequence

// The character of the well-formed sequence at `i` and its length; length 0 when the
// bytes there are none (overlong, a surrogate, beyond U+10FFFF, cut short).
struct Sequence {
  char32_t c;
  std::size_t length;
};

Sequence SequenceAt(std::string_view bytes, std::size_t i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  // Below 0xC2 are ASCII, continuation bytes and two leads that could only begin overlong forms;
  // from 0xF5 on the character would exceed U+10FFFF.
  const std::size_t length = lead < 0xC2   ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  if (length == 0 || i + length > bytes.size()) return {0, 0};
  // Keeps the lead's payload bits: five, four or three for lengths 2, 3 and 4. For D0 98 that is
  // 0x10, and the loop makes it 0x418.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (b & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || IsSurrogate(c)) return {0, 0};
  return {c, length};
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u16string Utf8Codec::Decode(std::string_view bytes) const {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      text += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    const Sequence sequence = SequenceAt(bytes, i);
    // Skips one byte only, so the next is tried afresh: E2 41 gives 0xDCE2 and then "A".
    if (sequence.length == 0) {
      text += static_cast<char16_t>(kByteUnits + b);
      ++i;
    } else {
      AppendCodePoint(text, sequence.c);
      i += sequence.length;
    }
  }
  return text;
}

std::string Utf8Codec::Encode(std::u16string_view text) const {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (!IsSurrogate(c)) {
      // The lower bound matters: 0xDC41 never came from Decode and becomes "?", not "A".
      AppendUtf8(bytes, c);
    } else if (c >= kByteUnits + 0x80 && c <= kByteUnits + 0xFF) {
      bytes += static_cast<char>(c - kByteUnits);  // a byte that was no UTF-8, as it was
    } else {
      bytes += '?';
    }
  }
  return bytes;
}

// False for surrogates, although Encode can write some of them back as bytes.
bool Utf8Codec::Holds(char32_t c) const { return c <= 0x10FFFF && !IsSurrogate(c); }

const Utf8Codec& Utf8Codec::Instance() {
  static const Utf8Codec codec;
  return codec;
}

}  // namespace engine
