#pragma once
// The one place that knows how a profile file's bytes stand for text: how they split
// into lines and how a line's bytes decode and encode. The model above it sees only
// lines of UTF-16 text and copies raw bytes it does not change. Only Windows-1251
// exists now; a file with a byte-order mark (UTF-8, UTF-16) would get a codec of its
// own here, chosen by that mark.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codepage.h"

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
  /// Lines end at CR LF, LF or a lone CR.
  virtual SplitBytes Split(std::string_view bytes) const = 0;
  virtual std::u16string Decode(std::string_view bytes) const = 0;
  virtual std::string Encode(std::u16string_view text) const = 0;
  /// The line break of a file that has none yet.
  virtual std::string DefaultLineBreak() const = 0;
};

/// The codec of 8-bit files in Windows-1251.
class Windows1251Codec final : public ProfileCodec {
 public:
  SplitBytes Split(std::string_view bytes) const override {
    SplitBytes split;
    if (!bytes.empty() && bytes.back() == kCtrlZ) {
      split.trailer = bytes.substr(bytes.size() - 1);
      bytes.remove_suffix(1);
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
      std::size_t next = end;
      if (next < bytes.size()) next += bytes.compare(next, 2, "\r\n") == 0 ? 2 : 1;
      split.lines.push_back({bytes.substr(start, next - start), end - start});
      start = next;
    }
    return split;
  }
  std::u16string Decode(std::string_view bytes) const override { return DecodeWindows1251(bytes); }
  std::string Encode(std::u16string_view text) const override { return EncodeWindows1251(text); }
  std::string DefaultLineBreak() const override { return "\r\n"; }

  static const Windows1251Codec& Instance() {
    static const Windows1251Codec codec;
    return codec;
  }

 private:
  static constexpr char kCtrlZ = '\x1A';
};

}  // namespace engine
