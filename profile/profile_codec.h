#pragma once
// The one place that knows how a profile file's bytes stand for text: how they split
// into lines and how a line's bytes decode and encode. The model above it copies raw
// bytes it does not change and decodes only what a read answers: in Windows-1251 and
// UTF-8 every character the reading rules know is a byte of its own, so it parses their
// lines on the bytes (engine/line_bytes.h), and UTF-16 lines decoded. A file that
// begins with a byte-order mark (UTF-8, UTF-16LE, UTF-16BE) has the codec of that mark;
// every other file, and every new one, is Windows-1251.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
  /// Lines end at CR LF, LF or a lone CR. `bytes` are those after the mark.
  virtual SplitBytes Split(std::string_view bytes) const = 0;
  /// The first line of `bytes` (lines after the mark, without the trailer), with its
  /// line end; in time that grows with the line's length alone.
  virtual RawLine FirstLine(std::string_view bytes) const = 0;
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

/// The codec whose mark `bytes` begin with; Windows-1251 when they begin with none.
const ProfileCodec& DetectCodec(std::string_view bytes);
const ProfileCodec& CodecFor(TextEncoding encoding);

/// Where the first `c` at or after `from` stands in `bytes`; the size when none does.
inline std::size_t FindByte(std::string_view bytes, std::size_t from, char c) {
  const void* found =
      from < bytes.size() ? std::memchr(bytes.data() + from, c, bytes.size() - from) : nullptr;
  return found == nullptr
             ? bytes.size()
             : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
}

/// The lines of `bytes` one by one, for encodings in which CR and LF are single bytes
/// that no other character's bytes contain.
class ByteLineScanner {
 public:
  explicit ByteLineScanner(std::string_view bytes) : bytes_(bytes) { FindLineFeed(); }

  /// The next line into `line`; false after the last one.
  bool Next(RawLine& line) {
    if (start_ >= bytes_.size()) return false;
    if (line_feed_ < start_) FindLineFeed();
    // The next LF is kept from line to line: in a file of lone CRs, a search for it on
    // every line would pass the rest of the file every time.
    std::size_t end = line_feed_;
    if (const void* cr = std::memchr(bytes_.data() + start_, '\r', line_feed_ - start_)) {
      end = static_cast<std::size_t>(static_cast<const char*>(cr) - bytes_.data());
    }
    std::size_t next = end;
    if (end < bytes_.size()) {
      next += bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n' ? 2 : 1;
    }
    line = {bytes_.substr(start_, next - start_), end - start_};
    start_ = next;
    return true;
  }

 private:
  void FindLineFeed() { line_feed_ = FindByte(bytes_, start_, '\n'); }

  std::string_view bytes_;
  std::size_t start_ = 0;
  std::size_t line_feed_ = 0;  // of the first LF at or after start_, or the size
};

/// FirstLine for encodings in which CR and LF are single bytes that no other
/// character's bytes contain.
inline RawLine FirstByteLine(std::string_view bytes) {
  std::size_t end = 0;
  while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
  std::size_t next = end;
  if (end < bytes.size()) {
    next += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
  }
  return {bytes.substr(0, next), end};
}

/// Calls `visit` with each line of `bytes` (lines after the mark, without the trailer).
template <class Visit>
void ForEachLine(const ProfileCodec& codec, std::string_view bytes, Visit&& visit) {
  while (!bytes.empty()) {
    const RawLine line = codec.FirstLine(bytes);
    visit(line);
    bytes.remove_prefix(line.bytes.size());
  }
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
  ByteLineScanner lines(bytes.substr(0, bytes.size() - split.trailer.size()));
  for (RawLine line; lines.Next(line);) split.lines.push_back(line);
  return split;
}

/// The codec of 8-bit files in Windows-1251.
class Windows1251Codec final : public ProfileCodec {
 public:
  TextEncoding Encoding() const override { return TextEncoding::Windows1251; }
  std::string_view Mark() const override { return {}; }
  SplitBytes Split(std::string_view bytes) const override { return SplitByteLines(bytes); }
  RawLine FirstLine(std::string_view bytes) const override { return FirstByteLine(bytes); }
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
