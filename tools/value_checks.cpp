/*
 * Compares one entry's value with the way it is written in the file and, where there is one, with
 * the template's entry, and collects a message for each thing a translator should look at.
 * ValueProblems runs the checks in a fixed order, and each appends to the same list, so one value
 * can give several messages. The checks need both forms of a value: the raw text still has the
 * blanks and quotes that a read drops, while the entry's value is what the program gets.
 */
#include "tools/value_checks.h"

#include <algorithm>
#include <unordered_set>

#include "profile/profile_file.h"
#include "profile/profile_line.h"
#include "profile/unicode_codecs.h"
#include "text/code_points.h"
#include "tools/report.h"

namespace runtimelang::lngtool {
namespace {

using profile::IsBlank;

bool BeginsWithBlank(std::u16string_view text) { return !text.empty() && IsBlank(text.front()); }
bool EndsWithBlank(std::u16string_view text) { return !text.empty() && IsBlank(text.back()); }

void CheckAccessKeys(std::u16string_view value, std::u16string_view original,
                     std::vector<std::string>& problems) {
  // An empty text on either side is not compared, so a value left empty is not reported for
  // lacking a marker.
  if (value.empty() || original.empty()) return;
  const std::size_t count = CountAccessKeys(value);
  const std::size_t expected = CountAccessKeys(original);
  if (count == expected) return;
  const std::string markers = count == 0   ? "no access-key marker"
                              : count == 1 ? "1 access-key marker"
                                           : std::to_string(count) + " access-key markers";
  problems.push_back(markers + " (\"&\") where the template's text has " +
                     std::to_string(expected));
}

// Blanks after the "=" or at the line's end go, unless quotes keep them.
void CheckBlanks(const FileEntry& entry, std::u16string_view raw, const FileEntry* original,
                 std::u16string_view original_raw, std::vector<std::string>& problems) {
  const std::u16string_view trimmed = profile::TrimBlanks(raw);
  // Unquote shortens the text only when it takes quotes off, so a change in size tells that there
  // were some: "ab" in quotes goes from 4 to 2.
  const bool quoted = profile::Unquote(trimmed).size() != trimmed.size();
  const bool wanted_at_start = original != nullptr && BeginsWithBlank(original->value);
  const bool wanted_at_end = original != nullptr && EndsWithBlank(original->value);
  const bool lost_at_start = wanted_at_start && !BeginsWithBlank(entry.value);
  const bool lost_at_end = wanted_at_end && !EndsWithBlank(entry.value);
  const std::string keep = "; put the value in quotes to keep them";
  // Blanks after the "=" are reported only if the template's text begins with one; otherwise they
  // may be mere layout. If the raw text has none either, the translator left them out, and advice
  // about quotes would not help.
  if (lost_at_start && BeginsWithBlank(raw)) {
    problems.push_back("blanks at the start that a read drops" + keep);
  } else if (lost_at_start) {
    problems.push_back("the template's text begins with a blank, this one does not");
  }
  // Unlike those at the start, blanks at the end are reported even when the template has none.
  if (!quoted && EndsWithBlank(raw)) {
    problems.push_back("blanks at the end that a read drops" + keep);
  } else if (lost_at_end) {
    problems.push_back("the template's text ends with a blank, this one does not");
  }
  const std::u16string_view inside = profile::Unquote(trimmed);
  const bool original_quoted =
      original != nullptr && profile::Unquote(profile::TrimBlanks(original_raw)).size() !=
                                 profile::TrimBlanks(original_raw).size();
  // Quotes with a blank just inside them are doing their work. Others are reported, unless the
  // template's value is quoted as well.
  if (quoted && !BeginsWithBlank(inside) && !EndsWithBlank(inside) && !original_quoted) {
    problems.push_back("the quotes around the value are dropped by a read, which gives " +
                       Quoted(inside));
  }
}

void CheckLength(std::u16string_view raw, std::vector<std::string>& problems) {
  // Measured on the raw text, trimmed and unquoted, because a value already cut by a read could
  // not show that it was too long. Characters are counted, not UTF-16 units, and exactly the
  // maximum passes.
  const std::size_t length = text::CountCharacters(profile::Unquote(profile::TrimBlanks(raw)));
  if (length <= profile::kMaxValueLength) return;
  problems.push_back(std::to_string(length) + " characters long; a read keeps only the first " +
                     std::to_string(profile::kMaxValueLength));
}

// In a file that decoded without loss, only a Unicode file's bytes that are no
// character (or unpaired surrogates) can be what its encoding does not hold.
void CheckCharacters(const FileEntry& entry, std::u16string_view raw,
                     profile::TextEncoding encoding, std::vector<std::string>& problems) {
  // Those of the key, then those of the text that the key lacks: the line is not copied.
  std::vector<char32_t> not_held = CharactersNotHeld(entry.key, encoding);
  const std::unordered_set<char32_t> in_key(not_held.begin(), not_held.end());
  for (const char32_t c : CharactersNotHeld(raw, encoding)) {
    if (!in_key.contains(c)) not_held.push_back(c);
  }
  std::vector<std::string> described;
  for (const char32_t c : not_held) described.push_back(DescribeCharacter(c, encoding));
  if (described.empty()) return;
  problems.push_back("not " + std::string(profile::EncodingName(encoding)) + ": " +
                     ListOf(described));
}

// The fault translators meet most: an editor saved UTF-8 without the mark, and the
// program reads its bytes as Windows-1251 ("Ã¼" for "ü").
void CheckForUtf8WithoutMark(const FileEntry& entry, std::u16string_view raw,
                             profile::TextEncoding encoding, std::vector<std::string>& problems) {
  if (encoding != profile::TextEncoding::Windows1251) return;
  // ASCII is ASCII in both.
  if (std::all_of(raw.begin(), raw.end(), [](char16_t c) { return c < 0x80; })) return;
  // Encoding the text again gives back the bytes of the file, which can then be tried as UTF-8: C3
  // BC, two letters in Windows-1251, is "ü".
  const std::string bytes = text::EncodeWindows1251(raw);
  // Bytes that are all ASCII would pass as UTF-8 and prove nothing.
  if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; })) return;
  const profile::Utf8Codec& utf8 = profile::Utf8Codec::Instance();
  // Real Windows-1251 text seldom gets past this. In C3 EB, for example, C3 needs a byte from 80
  // to BF after it, so the pair is not UTF-8 and nothing is reported.
  if (!CharactersNotHeld(utf8.Decode(bytes), profile::TextEncoding::Utf8).empty()) return;
  problems.push_back("reads as " + Quoted(entry.value) + ": this looks like UTF-8 (" +
                     Quoted(utf8.Decode(text::EncodeWindows1251(entry.value))) +
                     ") in a file without a byte-order mark, which is Windows-1251; "
                     "\"lngtool convert --from utf-8 --to utf-8\" adds the mark");
}

}  // namespace

// Scans in pairs: "&Save && E&xit" gives 2, since the "&&" is stepped over as one literal
// character. An "&" at the very end marks nothing, and the bound i + 1 < size leaves it out
// without underflowing on empty text.
std::size_t CountAccessKeys(std::u16string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') ++count;
    ++i;  // past the marked character, or past the second "&" of a literal one
  }
  return count;
}

std::vector<std::string> ValueProblems(const FileEntry& entry, std::u16string_view raw,
                                       const FileEntry* original, std::u16string_view original_raw,
                                       profile::TextEncoding encoding) {
  std::vector<std::string> problems;
  // Without a template entry there is no marker count to expect. CheckBlanks takes the null
  // pointer itself, because some of its findings need no template.
  if (original != nullptr) CheckAccessKeys(entry.value, original->value, problems);
  CheckBlanks(entry, raw, original, original_raw, problems);
  CheckLength(raw, problems);
  CheckCharacters(entry, raw, encoding, problems);
  CheckForUtf8WithoutMark(entry, raw, encoding, problems);
  return problems;
}

}  // namespace runtimelang::lngtool
