#pragma once
// How lngtool tells a translator what it found: one line per finding, naming the
// file, the line, the section and the key, as compilers do.

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "profile/text_encoding.h"

namespace runtimelang::lngtool {

/// What a finding shows of a section or key name: all of it up to kShownNameLength
/// characters, else its start and "…". The many findings of one section then do not
/// each repeat a long name, and what is told stays in proportion to the file.
inline constexpr std::size_t kShownNameLength = 80;

struct Finding {
  Finding(std::string in_file, std::size_t at_line, std::u16string_view in_section,
          std::u16string_view of_key, std::string what, bool about_entry = true);

  std::string file;
  std::size_t line;
  std::u16string section, key;  // as shown
  std::string message;          // UTF-8
  bool of_entry;                // false for a header, a comment or another line
};

/// FILE:LINE: [SECTION] KEY: MESSAGE, or FILE:LINE: MESSAGE for a line that is no entry.
void Print(std::ostream& out, const Finding& finding);

/// Prints findings on standard error a piece of many lines at a time: unbuffered, it
/// would write each part of each line at once. What is left goes when it is destroyed.
class FindingPrinter {
 public:
  FindingPrinter() = default;
  FindingPrinter(const FindingPrinter&) = delete;
  FindingPrinter& operator=(const FindingPrinter&) = delete;
  ~FindingPrinter() { Flush(); }
  void operator()(const Finding& finding);
  void Flush();

 private:
  std::ostringstream piece_;
};

/// A text in double quotes, as UTF-8.
std::string Quoted(std::u16string_view text);

/// One character as a translator can find it: "ü" (U+00FC); a byte of a UTF-8 file
/// that is part of no character as "stray byte 0xDF".
std::string DescribeCharacter(char32_t c, profile::TextEncoding file_encoding);

/// The characters of `text` that a file in `encoding` cannot hold, each once, in the
/// order they come; nothing when it holds them all.
std::vector<char32_t> CharactersNotHeld(std::u16string_view text, profile::TextEncoding encoding);

/// "a", "a and b", "a, b and c".
std::string ListOf(const std::vector<std::string>& items);

}  // namespace runtimelang::lngtool
