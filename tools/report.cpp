/*
 * Turns findings, characters and lists into the text a translator reads. A Finding shortens its
 * names when it is built, Print lays it out as one line, and FindingPrinter gathers such lines and
 * passes them to std::cerr in larger writes. The remaining functions build the wording that goes
 * into messages.
 */
#include "tools/report.h"

#include <cstdio>
#include <iostream>
#include <unordered_set>

#include "profile/codecs.h"
#include "profile/profile_codec.h"
#include "text/code_points.h"
#include <runtimelang/text.h>

namespace runtimelang::lngtool {
namespace {

// digits is a least width, not a limit: 0xFC with 4 gives 00FC, while 0x1F600 still gives all five
// digits.
std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

bool IsPrintable(char32_t c) {
  return c >= 0x20 && !(c >= 0x7F && c < 0xA0) && !text::IsSurrogate(c);
}

std::u16string Shown(std::u16string_view name) {
  if (name.size() <= kShownNameLength) return std::u16string(name);
  return std::u16string(text::FirstCharacters(name, kShownNameLength)) + u"…";
}

}  // namespace

Finding::Finding(std::string in_file, std::size_t at_line, std::u16string_view in_section,
                 std::u16string_view of_key, std::string what, bool about_entry)
    : file(std::move(in_file)),
      line(at_line),
      section(Shown(in_section)),
      key(Shown(of_key)),
      message(std::move(what)),
      of_entry(about_entry) {}

void Print(std::ostream& out, const Finding& finding) {
  out << finding.file << ":" << finding.line << ": ";
  if (finding.of_entry) {
    out << "[" << text::ToUtf8(finding.section) << "] " << text::ToUtf8(finding.key) << ": ";
  }
  out << finding.message << "\n";
}

void FindingPrinter::operator()(const Finding& finding) {
  Print(piece_, finding);
  constexpr std::streamoff kPiece = 4 * 1024;
  // The size is tested after a whole finding has gone in, so a piece ends at the end of a finding
  // and may run somewhat past 4096 bytes.
  if (piece_.tellp() >= kPiece) Flush();
}

void FindingPrinter::Flush() {
  // The view points into piece_'s own buffer, so it must be written out before str("") replaces
  // that buffer.
  const std::string_view piece = piece_.view();  // not copied
  std::cerr.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  piece_.str("");
}

std::string Quoted(std::u16string_view text) { return "\"" + text::ToUtf8(text) + "\""; }

std::string DescribeCharacter(char32_t c, profile::TextEncoding file_encoding) {
  // The UTF-8 codec keeps a byte that begins no character as U+DC00 + the byte.
  if (file_encoding == profile::TextEncoding::Utf8 && c >= 0xDC80 && c <= 0xDCFF) {
    // 0xDCFC becomes 0xFC. This case must come before the surrogate test, whose range includes it;
    // in a UTF-16 file the same value is an unpaired surrogate.
    return "stray byte 0x" + Hex(c - 0xDC00, 2);
  }
  if (text::IsSurrogate(c)) return "unpaired surrogate U+" + Hex(c, 4);
  std::string code = "U+" + Hex(c, 4);
  if (!IsPrintable(c)) return code;
  std::u16string text;
  text::AppendCodePoint(text, c);
  return Quoted(text) + " (" + code + ")";
}

std::vector<char32_t> CharactersNotHeld(std::u16string_view text, profile::TextEncoding encoding) {
  const profile::ProfileCodec& codec = profile::CodecFor(encoding);
  std::vector<char32_t> missing;
  std::unordered_set<char32_t> seen;  // a text may lack thousands of distinct characters
  for (std::size_t i = 0; i < text.size();) {
    // NextCodePoint moves i past the character it returns, which is why the loop has no step of
    // its own.
    const char32_t c = text::NextCodePoint(text, i);
    if (!codec.Holds(c) && seen.insert(c).second) missing.push_back(c);
  }
  return missing;
}

std::string ListOf(const std::vector<std::string>& items) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Before the last item comes " and ", before earlier ones ", ": three items take one of each,
    // two take only " and ".
    if (i > 0) list += i + 1 == items.size() ? " and " : ", ";
    list += items[i];
  }
  return list;
}

}  // namespace runtimelang::lngtool
