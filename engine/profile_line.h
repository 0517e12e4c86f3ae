#pragma once
// What one line of a profile file says under the reading rules of profile_file.h, and
// how names compare. Works on the decoded text of the line, without its line end.

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/case_folding.h"
#include "forms/text.h"

namespace engine {

enum class LineKind { Other, Header, Entry };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::u16string_view name;   // the section of a header, the key of an entry; trimmed
  std::u16string_view value;  // of an entry: trimmed, quotes and length untouched
};

inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

inline std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

inline ParsedLine ParseLine(std::u16string_view text) {
  text = text.substr(0, text.find(u'\0'));
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
  const std::size_t open = static_cast<std::size_t>(first - text.begin());
  if (first != text.end() && *first == u'[') {
    const std::size_t close = text.rfind(u']');
    if (close != std::u16string_view::npos) {
      return {LineKind::Header, TrimBlanks(text.substr(open + 1, close - open - 1)), {}};
    }
  }
  const std::size_t equals = text.find(u'=');
  if (equals == std::u16string_view::npos) return {};
  return {LineKind::Entry, TrimBlanks(text.substr(0, equals)), TrimBlanks(text.substr(equals + 1))};
}

/// `value` without one pair of matching quotes around it.
inline std::u16string_view Unquote(std::u16string_view value) {
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

/// How a file folds the letter case of names. Windows-1251 files keep the runtime's
/// folding, which covers every letter that code page holds; Unicode files fold every
/// script that has letter case.
enum class NameFolding { Windows1251, Unicode };

/// The form under which a section or key name is looked up: trimmed, letter case folded.
inline std::u16string FoldName(std::u16string_view name, NameFolding folding) {
  name = TrimBlanks(name);
  if (folding == NameFolding::Unicode) return FoldUnicodeCase(name);
  std::u16string folded(name.size(), u'\0');
  std::transform(name.begin(), name.end(), folded.begin(), forms::FoldCase);
  return folded;
}

}  // namespace engine
