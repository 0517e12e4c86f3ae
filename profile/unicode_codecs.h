#pragma once
// The codecs of language files with a byte-order mark. Nothing passes through a code
// page: every character goes between file and engine as it is.

#include "profile/profile_codec.h"

namespace runtimelang::profile {

/// UTF-8 after the mark EF BB BF. A byte that begins no well-formed sequence decodes
/// to the unpaired surrogate U+DC00 + byte, and encodes back to that byte.
class Utf8Codec final : public ProfileCodec {
 public:
  TextEncoding Encoding() const override { return TextEncoding::Utf8; }
  std::string_view Mark() const override { return "\xEF\xBB\xBF"; }
  SplitBytes Split(std::string_view bytes) const override { return SplitByteLines(bytes); }
  std::u16string Decode(std::string_view bytes) const override;
  void EncodeInto(std::u16string_view text, std::string& bytes) const override;
  bool Holds(char32_t c) const override;
  std::string DefaultLineBreak() const override { return "\r\n"; }

  static const Utf8Codec& Instance();
};

/// UTF-16 in either byte order, after the mark FF FE (little-endian) or FE FF
/// (big-endian). Lines end at the units CR and LF. An odd last byte, which is no unit,
/// is kept apart with a final Ctrl-Z as the file's trailer; decoded, it is U+FFFD.
class Utf16Codec final : public ProfileCodec {
 public:
  TextEncoding Encoding() const override { return encoding_; }
  std::string_view Mark() const override;
  SplitBytes Split(std::string_view bytes) const override;
  /// The trailer of `bytes` (those after the mark): an odd last byte and a Ctrl-Z unit
  /// before it.
  std::string_view Trailer(std::string_view bytes) const;
  std::u16string Decode(std::string_view bytes) const override;
  void EncodeInto(std::u16string_view text, std::string& bytes) const override;
  bool Holds(char32_t c) const override;
  std::string DefaultLineBreak() const override { return Encode(u"\r\n"); }

  /// The units of `bytes` (an odd last byte left out) into `text`, which they replace:
  /// Decode into one buffer, for readers that decode line after line.
  void DecodeUnits(std::string_view bytes, std::u16string& text) const {
    text.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = UnitAt(bytes, 2 * i);
  }

  /// The unit whose bytes start at `offset`.
  char16_t UnitAt(std::string_view bytes, std::size_t offset) const {
    const auto first = static_cast<unsigned char>(bytes[offset]);
    const auto second = static_cast<unsigned char>(bytes[offset + 1]);
    return encoding_ == TextEncoding::Utf16LE ? static_cast<char16_t>(first | (second << 8))
                                              : static_cast<char16_t>((first << 8) | second);
  }

  static const Utf16Codec& LittleEndian();
  static const Utf16Codec& BigEndian();

 private:
  explicit Utf16Codec(TextEncoding encoding) : encoding_(encoding) {}

  TextEncoding encoding_;
};

}  // namespace runtimelang::profile
