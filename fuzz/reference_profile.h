#pragma once
// The reading rules of engine/profile_file.h carried out the plainest way: a linear scan
// of the lines for every lookup, with no index and no code shared with the model. What
// the fuzz targets hold the model's answers against. It knows Windows-1251 files only,
// those that begin with no byte-order mark.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codepage.h"
#include "engine/profile_file.h"
#include "forms/text.h"

namespace fuzz {

/// Whether `bytes` begin with the mark of a Unicode encoding (UTF-8, UTF-16LE, UTF-16BE).
inline bool HasByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
         bytes.starts_with("\xFE\xFF");
}

/// The number of characters in `text`, a surrogate pair counting as one.
inline std::size_t CharacterCount(std::u16string_view text) {
  std::size_t count = text.size();
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] >= 0xDC00 && text[i] < 0xE000 && text[i - 1] >= 0xD800 && text[i - 1] < 0xDC00) {
      --count;
    }
  }
  return count;
}

class ReferenceProfile {
 public:
  struct Line {
    std::string_view raw;  // with its line end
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

  explicit ReferenceProfile(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\x1A') {
      trailer_ = bytes.substr(bytes.size() - 1);
      bytes.remove_suffix(1);
    }
    while (!bytes.empty()) {
      std::size_t end = 0;
      while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
      std::size_t next = end;
      if (next < bytes.size()) next += bytes.substr(next, 2) == "\r\n" ? 2 : 1;
      lines_.push_back(Classify(bytes.substr(0, next), bytes.substr(0, end)));
      bytes.remove_prefix(next);
    }
  }

  const std::vector<Line>& lines() const { return lines_; }
  std::string_view trailer() const { return trailer_; }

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
        return Found{i, Unquoted(line.value).substr(0, engine::kMaxValueLength)};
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

  static std::u16string Fold(std::u16string_view name) {
    std::u16string folded = Trim(name);
    for (char16_t& c : folded) c = forms::FoldCase(c);
    return folded;
  }

  static std::u16string Stored(std::u16string_view text) {
    return engine::DecodeWindows1251(engine::EncodeWindows1251(text));
  }

 private:
  static Line Classify(std::string_view raw, std::string_view content) {
    std::u16string text = engine::DecodeWindows1251(content);
    text = text.substr(0, text.find(u'\0'));
    Line line{raw};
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

  static std::u16string Unquoted(const std::u16string& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
      return value.substr(1, value.size() - 2);
    }
    return value;
  }

  std::vector<Line> lines_;
  std::string_view trailer_;
};

}  // namespace fuzz
