/*
 * Turns UTF-8 into UTF-16 text and back, carrying each byte that fits no well-formed sequence as a
 * lone low surrogate, which EncodeInto turns into the same byte again; both directions rely on
 * kByteUnits.
 */
#include "profile/unicode_codecs.h"
#include "text/code_points.h"
#include "text/utf8.h"
#include <runtimelang/text.h>

namespace runtimelang::profile {
namespace {

constexpr char16_t kByteUnits = 0xDC00;  // + a byte that begins no well-formed sequence

}  // namespace

std::u16string Utf8Codec::Decode(std::string_view bytes) const {
  std::u16string text;
  // Room enough for the whole text, as no sequence gives more UTF-16 units than it has bytes: four
  // bytes give two.
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      text += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    const text::Utf8Sequence sequence = text::Utf8SequenceAt(bytes, i);
    if (sequence.length == 0) {
      // A stray 0xFF becomes U+DCFF. One byte is passed over, so the next may start a sequence.
      text += static_cast<char16_t>(kByteUnits + b);
      ++i;
    } else {
      text::AppendCodePoint(text, sequence.c);
      i += sequence.length;
    }
  }
  return text;
}

void Utf8Codec::EncodeInto(std::u16string_view text, std::string& bytes) const {
  bytes.reserve(bytes.size() + text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {
      bytes += static_cast<char>(text[i++]);
      continue;
    }
    const char32_t c = text::NextCodePoint(text, i);
    if (!text::IsSurrogate(c)) {
      text::AppendUtf8(bytes, c);
    } else if (c >= kByteUnits + 0x80 && c <= kByteUnits + 0xFF) {
      bytes += static_cast<char>(c - kByteUnits);  // a byte that was no UTF-8, as it was
    } else {
      // Any other lone surrogate stands for no byte and has no UTF-8 form.
      bytes += '?';
    }
  }
}

bool Utf8Codec::Holds(char32_t c) const { return c <= 0x10FFFF && !text::IsSurrogate(c); }

const Utf8Codec& Utf8Codec::Instance() {
  static const Utf8Codec kCodec;
  return kCodec;
}

}  // namespace runtimelang::profile
