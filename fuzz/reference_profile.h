#pragma once
// The reading rules of engine/profile_file.h carried out the plainest way: a linear scan
// of the lines for every lookup, with no index. What the fuzz targets hold the model's
// answers against. Of the engine it uses only the codecs (which bytes stand for which
// text, and what a byte-order mark selects) and the two case foldings.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/codecs.h"
#include "profile/profile_codec.h"
#include "profile/profile_file.h"
#include "text/case_folding.h"
#include "text/letter_case.h"
#include <runtimelang/text.h>

namespace runtimelang::fuzz {

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

/// The number of characters in `text`, a surrogate pair counting as one.
inline std::size_t CharacterCount(std::u16string_view text) {
  std::size_t count = text.size();
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (IsLowSurrogate(text[i]) && IsHighSurrogate(text[i - 1])) --count;
  }
  return count;
}

/// `text` cut to its first `count` characters, never between the units of a pair.
inline std::u16string CutToCharacters(std::u16string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
    end += IsHighSurrogate(text[end]) && end + 1 < text.size() && IsLowSurrogate(text[end + 1]) ? 2
                                                                                                : 1;
  }
  return std::u16string(text.substr(0, end));
}

class ReferenceProfile {
 public:
  struct Line {
    std::string_view raw;      // with its line end; a byte-order mark is a line of its own
    std::size_t content_size;  // the bytes before the line end
    bool header = false;
    bool entry = false;
    std::u16string name;    // a header's section or an entry's key, trimmed, as in the file
    std::u16string folded;  // the name as lookups compare it
    std::u16string value;   // an entry's, trimmed
  };
  struct Found {
    std::size_t line;  // index into lines()
    std::u16string value;
  };

  explicit ReferenceProfile(std::string_view bytes) : codec_(&profile::DetectCodec(bytes)) {
    const std::size_t mark = codec_->Mark().size();
    if (mark > 0) lines_.push_back({bytes.substr(0, mark), mark});
    bytes.remove_prefix(mark);
    if (codec_->Encoding() == profile::TextEncoding::Utf16LE ||
        codec_->Encoding() == profile::TextEncoding::Utf16BE) {
      const profile::SplitBytes split = codec_->Split(bytes);
      for (const profile::RawLine& line : split.lines) {
        lines_.push_back(Classify(line.bytes, line.content_size));
      }
      trailer_ = split.trailer;
      return;
    }
    // Byte encodings: CR, LF and Ctrl-Z are bytes of their own.
    if (!bytes.empty() && bytes.back() == '\x1A') {
      trailer_ = bytes.substr(bytes.size() - 1);
      bytes.remove_suffix(1);
    }
    while (!bytes.empty()) {
      std::size_t end = 0;
      while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
      std::size_t next = end;
      if (next < bytes.size()) next += bytes.substr(next, 2) == "\r\n" ? 2 : 1;
      lines_.push_back(Classify(bytes.substr(0, next), end));
      bytes.remove_prefix(next);
    }
  }

  const std::vector<Line>& lines() const { return lines_; }
  std::string_view trailer() const { return trailer_; }
  profile::TextEncoding encoding() const { return codec_->Encoding(); }

  /// The entry a read of `key` in `section` answers from, and the value it answers.
  std::optional<Found> Find(std::u16string_view section, std::u16string_view key) const {
    const std::u16string wanted_section = Fold(Stored(section));
    const std::u16string wanted_key = Fold(Stored(key));
    // The nameless section before the first header always comes first.
    bool inside = wanted_section.empty();
    bool seen = inside;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      if (line.header) {
        if (seen) return std::nullopt;  // only the first section of the name counts
        inside = seen = line.folded == wanted_section;
      } else if (inside && line.entry && line.folded == wanted_key) {
        const std::u16string value = ValueOf(line.value);
        if (codec_->Encoding() != profile::TextEncoding::Windows1251) return Found{i, value};
        return Found{i, CutToCharacters(value, profile::kMaxValueLength)};
      }
    }
    return std::nullopt;
  }

  static bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

  static std::u16string Trim(std::u16string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::u16string(text.substr(begin, end - begin));
  }

 private:
  // Windows-1251 files fold as the runtime does, Unicode files by Unicode's folding.
  std::u16string Fold(std::u16string_view name) const {
    std::u16string folded = Trim(name);
    if (codec_->Encoding() != profile::TextEncoding::Windows1251) {
      return text::FoldUnicodeCase(folded);
    }
    for (char16_t& c : folded) c = text::FoldCase(c);
    return folded;
  }

  std::u16string Stored(std::u16string_view text) const {
    return codec_->Decode(codec_->Encode(text));
  }

  Line Classify(std::string_view raw, std::size_t content_size) const {
    std::u16string text = codec_->Decode(raw.substr(0, content_size));
    text = text.substr(0, text.find(u'\0'));
    Line line{raw, content_size};
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    const std::size_t close = text.rfind(u']');
    if (first < text.size() && text[first] == u'[' && close != std::u16string::npos) {
      line.header = true;
      line.name = Trim(std::u16string_view(text).substr(first + 1, close - first - 1));
      line.folded = Fold(line.name);
      return line;
    }
    const std::size_t equals = text.find(u'=');
    if (equals == std::u16string::npos) return line;
    line.entry = true;
    line.name = Trim(std::u16string_view(text).substr(0, equals));
    line.folded = Fold(line.name);
    line.value = Trim(std::u16string_view(text).substr(equals + 1));
    return line;
  }

  // A value in triple double quotes has its escapes undone (\n, \r, \0, \\); any other
  // loses one pair of matching quotes.
  static std::u16string ValueOf(const std::u16string& value) {
    const std::u16string triple = u"\"\"\"";
    if (value.size() < 6 || value.compare(0, 3, triple) != 0 ||
        value.compare(value.size() - 3, 3, triple) != 0) {
      return Unquoted(value);
    }
    std::u16string text;
    for (std::size_t i = 3; i < value.size() - 3; ++i) {
      const char16_t next = i + 1 < value.size() - 3 ? value[i + 1] : u'\0';
      if (value[i] == u'\\' && (next == u'n' || next == u'r' || next == u'0' || next == u'\\')) {
        text += next == u'n' ? u'\n' : next == u'r' ? u'\r' : next == u'0' ? u'\0' : u'\\';
        ++i;
      } else {
        text += value[i];
      }
    }
    return text;
  }

  static std::u16string Unquoted(const std::u16string& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
      return value.substr(1, value.size() - 2);
    }
    return value;
  }

  const profile::ProfileCodec* codec_;
  std::vector<Line> lines_;
  std::string_view trailer_;
};

}  // namespace runtimelang::fuzz
