/*
 * Pairs short profile texts with a section, a key and the value that a read must give. A loop over
 * the table stores each text in the encoding under test, then compares both the parsed model's
 * Read and the one-shot ReadOnce with the expected value, so a row states what a caller gets back.
 * Rows share no state and may stand in any order. A new row has to hold in Windows-1251 as well as
 * in Unicode, so its characters must exist in both.
 */
#pragma once
// The reading rules as a table of cases that hold in every encoding a language file can
// be in: written in UTF-8 here, stored by each test in the encoding it tries.

#include <string_view>

namespace runtimelang::profile {

using namespace std::string_view_literals;

struct ReadCase {
  const char* what;
  // A view with its own length, since some texts hold a NUL: such a row needs the sv suffix, as a
  // plain literal would end at the first NUL.
  std::string_view file;
  // Names go to the reader untrimmed and in any letter case. An empty expected value covers a
  // missing section or key as well as an entry with nothing after its equals sign.
  std::u16string_view section, key, expected;
};

// Some rows rest on two rules at once. In "k\0=v" the NUL cuts the line to "k", which has no
// equals sign, so the next line's "w" is read. "[a" without its bracket opens no section, so k is
// found under the empty name. Two quotes, x and three quotes are not triple-quoted, so one pair
// goes and "x"" stays. Literals are split after \x1A where a "b" follows, because the hex escape
// would take that letter as a digit.
inline const ReadCase kReadCases[] = {
    {"plain entry", "[s]\r\nk=v\r\n", u"s", u"k", u"v"},
    {"blanks around key and value", "[s]\r\n \t k \v=\f v  v \t\r\n", u"s", u"k", u"v  v"},
    {"blanks in the header", "[ s ]\r\nk=v\r\n", u"s", u"k", u"v"},
    {"header after blanks, text after it", "  [ a ] x\r\nk=v\r\n", u"a", u"k", u"v"},
    {"header name up to the last bracket", "[a]b]\r\nk=v\r\n", u"a]b", u"k", u"v"},
    {"no closing bracket: no header", "[a\r\nk=v\r\n", u"", u"k", u"v"},
    {"a header even with an equals sign", "[s=1]\r\nk=v\r\n", u"s=1", u"k", u"v"},
    {"requested names are trimmed", "[a b]\r\nc d=1\r\n", u" a b ", u" c d ", u"1"},
    {"double quotes removed", "[s]\r\nk=\"  v  \"\r\n", u"s", u"k", u"  v  "},
    {"single quotes removed", "[s]\r\nk='v'\r\n", u"s", u"k", u"v"},
    {"quotes removed after trimming", "[s]\r\nk=  \"v\"  \r\n", u"s", u"k", u"v"},
    {"mismatched quotes kept", "[s]\r\nk=\"v'\r\n", u"s", u"k", u"\"v'"},
    {"a lone quote kept", "[s]\r\nk=\"\r\n", u"s", u"k", u"\""},
    {"one pair of quotes only", "[s]\r\nk=\"\"v\"\"\r\n", u"s", u"k", u"\"v\""},
    {"inner quotes kept", "[s]\r\nk=a\"b\"\r\n", u"s", u"k", u"a\"b\""},
    {"value holding an equals sign", "[s]\r\nk=a=b\r\n", u"s", u"k", u"a=b"},
    {"first key wins, even empty", "[s]\r\nk=\r\nk=x\r\n", u"s", u"k", u""},
    {"first key wins whatever its case", "[s]\r\nk=1\r\nK=2\r\n", u"s", u"K", u"1"},
    {"first section wins", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", u"s", u"k", u"1"},
    {"later section of the name unseen", "[s]\r\nk=1\r\n[t]\r\n[s]\r\nj=2\r\n", u"s", u"j", u""},
    {"letter case of names", "[Sec]\r\nKey=v\r\n", u"sEC", u"kEY", u"v"},
    {"Cyrillic letter case", "[Строки]\r\nАвтор=Иван\r\n", u"СТРОКИ", u"аВТОР", u"Иван"},
    {"Ё and ё", "[Ёлка]\r\nЁж=1\r\n", u"ёЛКА", u"ёЖ", u"1"},
    {"Ukrainian letters", "[Їжак]\r\nҐанок=1\r\n", u"їЖАК", u"ґАНОК", u"1"},
    {"LF line ends", "[s]\nk=1\nj=2\n", u"s", u"j", u"2"},
    {"lone CR line ends", "[s]\rk=1\rj=2\r", u"s", u"j", u"2"},
    {"mixed line ends", "[s]\r\nk=1\nj=2\rm=3", u"s", u"m", u"3"},
    {"CR CR LF: an empty line between", "[s]\r\r\nk=1\r\n", u"s", u"k", u"1"},
    {"no final line break", "[s]\r\nk=v", u"s", u"k", u"v"},
    {"lines before the first header", "k=v\r\n[s]\r\n", u"", u"k", u"v"},
    {"a line without equals is no entry", "[s]\r\nk\r\nk=v\r\n", u"s", u"k", u"v"},
    {"a comment is no entry", "[s]\r\n; note\r\n", u"s", u"; note", u""},
    {"a comment with equals is one", "[s]\r\n;k=v\r\n", u"s", u";k", u"v"},
    {"NUL ends the line", "[s]\r\nk=v\0junk\r\n"sv, u"s", u"k", u"v"},
    {"NUL before the equals sign", "[s]\r\nk\0=v\r\nk=w\r\n"sv, u"s", u"k", u"w"},
    {"Ctrl-Z at the very end", "[s]\r\nk=v\x1A", u"s", u"k", u"v"},
    {"Ctrl-Z after the last line", "[s]\r\nk=v\r\n\x1A", u"s", u"k", u"v"},
    {"Ctrl-Z inside a line is text",
     "[s]\r\nk=a\x1A"
     "b\r\n",
     u"s", u"k",
     u"a\x1A"
     u"b"},
    {"triple quotes: escapes undone", "[s]\r\nk=\"\"\"a\\nb\\r\\0c\\\\n\"\"\"\r\n", u"s", u"k",
     u"a\nb\r\0c\\n"sv},
    {"triple quotes: blanks inside kept", "[s]\r\nk= \"\"\" a \"\"\" \r\n", u"s", u"k", u" a "},
    {"triple quotes: other backslashes as they are", "[s]\r\nk=\"\"\"a\\qb\\\"\"\"\r\n", u"s", u"k",
     u"a\\qb\\"},
    {"six quotes: an empty text", "[s]\r\nk=\"\"\"\"\"\"\r\n", u"s", u"k", u""},
    {"five quotes: one pair removed", "[s]\r\nk=\"\"x\"\"\"\r\n", u"s", u"k", u"\"x\"\""},
    {"backslashes without triple quotes as they are", "[s]\r\nk=C:\\new\\r\r\n", u"s", u"k",
     u"C:\\new\\r"},
    {"Cyrillic value", "[s]\r\nk=Привет, мир\r\n", u"s", u"k", u"Привет, мир"},
    {"missing key", "[s]\r\nk=v\r\n", u"s", u"j", u""},
    {"missing section", "[s]\r\nk=v\r\n", u"t", u"k", u""},
    {"empty file", "", u"s", u"k", u""},
};

}  // namespace runtimelang::profile
