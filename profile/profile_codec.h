#pragma once
// How a profile file's bytes stand for text: which encoding a file is in, how its bytes
// decode and encode, and its lines as bytes (split by the one line parser of
// profile_line.h) for tools that rewrite a file line by line. A file that begins with a
// byte-order mark (UTF-8, UTF-16LE, UTF-16BE) has the codec of that mark; every other
// file, and every new one, is Windows-1251.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_line.h"
#include "profile/text_encoding.h"
#include "text/codepage.h"

namespace runtimelang::profile {

/// One line of a file: its bytes with its own line end, which is `bytes.size() -
/// content_size` bytes long (none on a last line without a line break).
struct RawLine {
  std::string_view bytes;
  std::size_t content_size;
};

/// A file's bytes as lines, and apart from them the Ctrl-Z that may end the file.
struct SplitBytes {
  std::vector<RawLine> lines;
  std::string_view trailer;
};

class ProfileCodec {
 public:
  virtual ~ProfileCodec() = default;
  virtual TextEncoding Encoding() const = 0;
  /// The byte-order mark a file in this encoding begins with; "" for none.
  virtual std::string_view Mark() const = 0;
  /// Lines end at CR LF, LF or a lone CR (profile_line.h). `bytes` are those after the mark.
  virtual SplitBytes Split(std::string_view bytes) const = 0;
  /// Bytes that stand for no character decode to units of their own, so that
  /// encoding the text again gives the same bytes.
  virtual std::u16string Decode(std::string_view bytes) const = 0;
  /// A character the encoding cannot hold becomes "?".
  std::string Encode(std::u16string_view text) const {
    std::string bytes;
    EncodeInto(text, bytes);
    return bytes;
  }
  /// Encode, appended to `bytes`: writers reuse one buffer rather than make a string each.
  virtual void EncodeInto(std::u16string_view text, std::string& bytes) const = 0;
  /// Whether a file in this encoding holds `c` as the character it is.
  virtual bool Holds(char32_t c) const = 0;
  /// The line break of a file that has none yet.
  virtual std::string DefaultLineBreak() const = 0;
};

/// Whether a file in the codec's encoding is held as its UTF-16 units rather than bytes.
inline bool IsUtf16(const ProfileCodec& codec) {
  return codec.Encoding() == TextEncoding::Utf16LE || codec.Encoding() == TextEncoding::Utf16BE;
}

/// The text of characters as a file is held: bytes decode through the codec, the units
/// of a UTF-16 file are the text. Code over either form calls it alike.
inline std::u16string Decoded(const ProfileCodec& codec, std::string_view bytes) {
  return codec.Decode(bytes);
}
inline std::u16string Decoded(const ProfileCodec& /*codec*/, std::u16string_view units) {
  return std::u16string(units);
}

/// The Ctrl-Z that ends `bytes`, if any, for encodings in which it is one byte.
inline std::string_view ByteTrailer(std::string_view bytes) {
  return !bytes.empty() && bytes.back() == '\x1A' ? bytes.substr(bytes.size() - 1)
                                                  : std::string_view();
}

/// Split for encodings in which CR, LF and Ctrl-Z are single bytes that no other
/// character's bytes contain.
inline SplitBytes SplitByteLines(std::string_view bytes) {
  SplitBytes split;
  split.trailer = ByteTrailer(bytes);
  bytes.remove_suffix(split.trailer.size());
  while (!bytes.empty()) {
    const LineSpan span = FirstLineOf(bytes);
    split.lines.push_back({bytes.substr(0, span.size), span.content_size});
    bytes.remove_prefix(span.size);
  }
  return split;
}

/// The codec of 8-bit files in Windows-1251.
class Windows1251Codec final : public ProfileCodec {
 public:
  TextEncoding Encoding() const override { return TextEncoding::Windows1251; }
  std::string_view Mark() const override { return {}; }
  SplitBytes Split(std::string_view bytes) const override { return SplitByteLines(bytes); }
  std::u16string Decode(std::string_view bytes) const override {
    return text::DecodeWindows1251(bytes);
  }
  void EncodeInto(std::u16string_view text, std::string& bytes) const override {
    text::AppendWindows1251(text, bytes);
  }
  bool Holds(char32_t c) const override {
    return c < 0x10000 && text::Windows1251Holds(char16_t(c));
  }
  std::string DefaultLineBreak() const override { return "\r\n"; }

  static const Windows1251Codec& Instance() {
    static const Windows1251Codec kCodec;
    return kCodec;
  }
};

}  // namespace runtimelang::profile
