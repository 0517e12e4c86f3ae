#include "profile/unicode_codecs.h"
#include "text/code_points.h"

namespace runtimelang::profile {
namespace {

constexpr char16_t kCtrlZ = u'\x1A';
constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

std::string_view Utf16Codec::Mark() const {
  return encoding_ == TextEncoding::Utf16LE ? "\xFF\xFE" : "\xFE\xFF";
}

std::string_view Utf16Codec::Trailer(std::string_view bytes) const {
  std::size_t end_of_lines = bytes.size() & ~std::size_t{1};
  if (end_of_lines >= 2 && UnitAt(bytes, end_of_lines - 2) == kCtrlZ) end_of_lines -= 2;
  return bytes.substr(end_of_lines);
}

SplitBytes Utf16Codec::Split(std::string_view bytes) const {
  SplitBytes split;
  split.trailer = Trailer(bytes);
  bytes.remove_suffix(split.trailer.size());  // whole units remain
  std::u16string units;
  DecodeUnits(bytes, units);
  for (std::size_t at = 0; at < units.size();) {
    const LineSpan span = FirstLineOf(std::u16string_view(units).substr(at));
    split.lines.push_back({bytes.substr(2 * at, 2 * span.size), 2 * span.content_size});
    at += span.size;
  }
  return split;
}

std::u16string Utf16Codec::Decode(std::string_view bytes) const {
  std::u16string text;
  text.reserve(bytes.size() / 2 + 1);
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) text += UnitAt(bytes, at);
  if (bytes.size() % 2 != 0) text += kReplacement;
  return text;
}

void Utf16Codec::EncodeInto(std::u16string_view text, std::string& bytes) const {
  bytes.reserve(bytes.size() + text.size() * 2);
  const bool little = encoding_ == TextEncoding::Utf16LE;
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
}

bool Utf16Codec::Holds(char32_t c) const { return c <= 0x10FFFF && !text::IsSurrogate(c); }

const Utf16Codec& Utf16Codec::LittleEndian() {
  static const Utf16Codec kCodec(TextEncoding::Utf16LE);
  return kCodec;
}

const Utf16Codec& Utf16Codec::BigEndian() {
  static const Utf16Codec kCodec(TextEncoding::Utf16BE);
  return kCodec;
}

}  // namespace runtimelang::profile
