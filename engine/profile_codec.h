#pragma once
// The one place that knows how a profile file's bytes stand for text: how they split
// into lines and how a line's bytes decode and encode. The model above it sees only
// lines of UTF-16 text and copies raw bytes it does not change. A file that begins
// with a byte-order mark (UTF-8, UTF-16LE, UTF-16BE) has the codec of that mark; every
// other file, and every new one, is Windows-1251.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codepage.h"
#include "engine/text_encoding.h"

namespace engine {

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
  /// Lines end at CR LF, LF or a lone CR. `bytes` are those after the mark.
  virtual SplitBytes Split(std::string_view bytes) const = 0;
  /// Bytes that stand for no character decode to units of their own, so that
  /// encoding the text again gives the same bytes.
  virtual std::u16string Decode(std::string_view bytes) const = 0;
  /// A character the encoding cannot hold becomes "?".
  virtual std::string Encode(std::u16string_view text) const = 0;
  /// Whether a file in this encoding holds `c` as the character it is.
  virtual bool Holds(char32_t c) const = 0;
  /// The line break of a file that has none yet.
  virtual std::string DefaultLineBreak() const = 0;
};

/// The codec whose mark `bytes` begin with; Windows-1251 when they begin with none.
const ProfileCodec& DetectCodec(std::string_view bytes);
const ProfileCodec& CodecFor(TextEncoding encoding);

/// Split for encodings in which CR, LF and Ctrl-Z are single bytes that no other
/// character's bytes contain.
inline SplitBytes SplitByteLines(std::string_view bytes) {
  constexpr char kCtrlZ = '\x1A';
  SplitBytes split;
  if (!bytes.empty() && bytes.back() == kCtrlZ) {
    split.trailer = bytes.substr(bytes.size() - 1);
    bytes.remove_suffix(1);
  }
  std::size_t start = 0;
  while (start < bytes.size()) {
    // A plain scan: find_first_of searches its set once for every byte it passes.
    const auto line_end = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                                       bytes.end(), [](char c) { return c == '\r' || c == '\n'; });
    const auto end = static_cast<std::size_t>(line_end - bytes.begin());
    std::size_t next = end;
    if (next < bytes.size()) next += bytes.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    split.lines.push_back({bytes.substr(start, next - start), end - start});
    start = next;
  }
  return split;
}

/// The codec of 8-bit files in Windows-1251.
class Windows1251Codec final : public ProfileCodec {
 public:
  TextEncoding Encoding() const override { return TextEncoding::Windows1251; }
  std::string_view Mark() const override { return {}; }
  SplitBytes Split(std::string_view bytes) const override { return SplitByteLines(bytes); }
  std::u16string Decode(std::string_view bytes) const override { return DecodeWindows1251(bytes); }
  std::string Encode(std::u16string_view text) const override { return EncodeWindows1251(text); }
  bool Holds(char32_t c) const override { return c < 0x10000 && Windows1251Holds(char16_t(c)); }
  std::string DefaultLineBreak() const override { return "\r\n"; }

  static const Windows1251Codec& Instance() {
    static const Windows1251Codec codec;
    return codec;
  }
};

}  // namespace engine
