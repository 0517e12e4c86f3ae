/*
 * Converts between a value and the characters that stand for it in a profile line. FormOfValue
 * tries the plain form, then double quotes, then the escaped triple form, and takes the first that
 * a read would undo exactly. ReadsBack repeats the steps of ValueOfForm for that test, so the two
 * must change together.
 */
#include "profile/value_form.h"

#include "profile/profile_line.h"

namespace runtimelang::profile {
namespace {

constexpr std::u16string_view kTripleQuote = u"\"\"\"";

bool IsTripleQuoted(std::u16string_view trimmed) {
  // The size test keeps the two marks from overlapping: five quotes both start and end with three,
  // and the callers' size minus six would wrap around.
  return trimmed.size() >= 2 * kTripleQuote.size() && trimmed.starts_with(kTripleQuote) &&
         trimmed.ends_with(kTripleQuote);
}

std::u16string Unescaped(std::u16string_view text) {
  std::u16string value;
  value.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\\' && i + 1 < text.size()) {
      const char16_t next = text[i + 1];
      const char16_t* meant = next == u'n'    ? u"\n"
                              : next == u'r'  ? u"\r"
                              : next == u'0'  ? u"\0"
                              : next == u'\\' ? u"\\"
                                              : nullptr;
      if (meant != nullptr) {
        value += *meant;
        // Passes over the character after the backslash too, so that in \\n the second backslash
        // does not begin a line feed.
        ++i;
        continue;
      }
    }
    value += text[i];
  }
  return value;
}

std::u16string Escaped(std::u16string_view value) {
  std::u16string text(kTripleQuote);
  for (const char16_t c : value) {
    if (c == u'\\') {
      text += u"\\\\";
    } else if (c == u'\n') {
      text += u"\\n";
    } else if (c == u'\r') {
      text += u"\\r";
    } else if (c == u'\0') {
      text += u"\\0";
    } else {
      text += c;
    }
  }
  return text += kTripleQuote;
}

bool ReadsBack(std::u16string_view form, std::u16string_view value) {
  form = TrimBlanks(form);
  if (IsTripleQuoted(form)) {
    return Unescaped(form.substr(kTripleQuote.size(), form.size() - 2 * kTripleQuote.size())) ==
           value;
  }
  return Unquote(form) == value;
}

}  // namespace

std::u16string ValueOfForm(std::u16string trimmed) {
  // A view into trimmed, so it must not be read once the quotes are cut off below.
  const std::u16string_view form = trimmed;
  if (IsTripleQuoted(form)) {
    return Unescaped(form.substr(kTripleQuote.size(), form.size() - 2 * kTripleQuote.size()));
  }
  if (Unquote(form).size() != form.size()) {
    trimmed.pop_back();
    trimmed.erase(0, 1);
  }
  return trimmed;
}

bool IsOwnForm(std::u16string_view value) {
  // ReadsBack(value, value) in one pass: a read could only trim blanks at its ends or take
  // off a pair of quotes around it (a triple-quoted value has such a pair too).
  for (const char16_t c : value) {
    if (c <= u'\r' && (c == u'\r' || c == u'\n' || c == u'\0')) return false;
  }
  return TrimBlanks(value).size() == value.size() && Unquote(value).size() == value.size();
}

std::u16string FormOfValue(std::u16string_view value) {
  if (IsOwnForm(value)) return std::u16string(value);
  // The length is given because a view made from the bare literal would stop at the NUL and miss
  // it.
  if (value.find_first_of(std::u16string_view(u"\r\n\0", 3)) == std::u16string_view::npos) {
    // A value ""x"" would become """x""", which reads as x; ReadsBack catches this and the value
    // goes to Escaped.
    std::u16string quoted = u'"' + std::u16string(value) + u'"';
    if (ReadsBack(quoted, value)) return quoted;
  }
  return Escaped(value);
}

}  // namespace runtimelang::profile
