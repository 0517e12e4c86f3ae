#pragma once
// The store's one line parser: where a line ends and what it says under the reading
// rules of profile_file.h, and how names compare. It works on the characters of a file
// as they are held: the bytes of a Windows-1251 or UTF-8 file, where every character the
// rules know (CR, LF, blanks, "[", "]", "=", NUL) is the one byte of its ASCII code and no
// other character's bytes hold such a byte, or the units of a UTF-16 file.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/case_folding.h"
#include "text/letter_case.h"
#include <runtimelang/text.h>

namespace runtimelang::profile {

enum class LineKind : std::uint8_t { Other, Header, Entry };

// What a line says, as views of its characters.
template <typename Char>
struct LineParts {
  LineKind kind = LineKind::Other;
  std::basic_string_view<Char> name;   // the section of a header, the key of an entry; trimmed
  std::basic_string_view<Char> value;  // of an entry: trimmed, quotes and length untouched
};
using ParsedLine = LineParts<char16_t>;

template <typename Char>
bool IsBlank(Char c) {
  return c == Char(' ') || c == Char('\t') || c == Char('\v') || c == Char('\f');
}

template <typename Char>
std::basic_string_view<Char> TrimBlanksOf(std::basic_string_view<Char> text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

inline std::u16string_view TrimBlanks(std::u16string_view text) { return TrimBlanksOf(text); }

/// Where the first line of `text` ends: at CR LF, LF or a lone CR.
struct LineSpan {
  std::size_t size;          // with its line end
  std::size_t content_size;  // without it
};

template <typename Char>
LineSpan FirstLineOf(std::basic_string_view<Char> text) {
  // Nearly every character lies above CR: one comparison passes it.
  const auto ends_line = [](Char c) {
    const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
    return unit <= u'\r' && (unit == u'\r' || unit == u'\n');
  };
  std::size_t end = 0;
  while (end < text.size() && !ends_line(text[end])) ++end;
  std::size_t next = end;
  if (end < text.size()) {
    next += text[end] == Char('\r') && end + 1 < text.size() && text[end + 1] == Char('\n') ? 2 : 1;
  }
  return {next, end};
}

/// `text`: a line without its line end.
template <typename Char>
LineParts<Char> ParseLineOf(std::basic_string_view<Char> text) {
  text = text.substr(0, text.find(Char('\0')));
  std::size_t open = 0;
  while (open < text.size() && IsBlank(text[open])) ++open;
  if (open < text.size() && text[open] == Char('[')) {
    const std::size_t close = text.rfind(Char(']'));
    if (close != std::basic_string_view<Char>::npos) {
      return {LineKind::Header, TrimBlanksOf(text.substr(open + 1, close - open - 1)), {}};
    }
  }
  const std::size_t equals = text.find(Char('='));
  if (equals == std::basic_string_view<Char>::npos) return {};
  return {LineKind::Entry, TrimBlanksOf(text.substr(0, equals)),
          TrimBlanksOf(text.substr(equals + 1))};
}

inline ParsedLine ParseLine(std::u16string_view text) { return ParseLineOf(text); }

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
  if (folding == NameFolding::Unicode) return text::FoldUnicodeCase(name);
  std::u16string folded(name.size(), u'\0');
  std::transform(name.begin(), name.end(), folded.begin(), text::FoldCase);
  return folded;
}

}  // namespace runtimelang::profile
