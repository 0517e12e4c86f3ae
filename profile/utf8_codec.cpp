#include "engine/code_points.h"
#include "engine/unicode_codecs.h"
#include "forms/text.h"

namespace engine {
namespace {

constexpr char16_t kByteUnits = 0xDC00;  // + a byte that begins no well-formed sequence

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
    const forms::Utf8Sequence sequence = forms::Utf8SequenceAt(bytes, i);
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

void Utf8Codec::EncodeInto(std::u16string_view text, std::string& bytes) const {
  bytes.reserve(bytes.size() + text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {
      bytes += static_cast<char>(text[i++]);
      continue;
    }
    const char32_t c = NextCodePoint(text, i);
    if (!IsSurrogate(c)) {
      forms::AppendUtf8(bytes, c);
    } else if (c >= kByteUnits + 0x80 && c <= kByteUnits + 0xFF) {
      bytes += static_cast<char>(c - kByteUnits);  // a byte that was no UTF-8, as it was
    } else {
      bytes += '?';
    }
  }
}

bool Utf8Codec::Holds(char32_t c) const { return c <= 0x10FFFF && !IsSurrogate(c); }

const Utf8Codec& Utf8Codec::Instance() {
  static const Utf8Codec codec;
  return codec;
}

}  // namespace engine
