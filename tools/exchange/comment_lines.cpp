/*
 * Replaces the comment blocks above chosen entries in two passes over the file's lines. The first
 * marks the old comment lines to drop and finds the line break in use; the second copies the other
 * lines and puts the new comments in before their entries. Both passes number the lines alike,
 * which is what ties the marks to the lines.
 */
#include "tools/exchange/comment_lines.h"

#include <algorithm>

#include "profile/codecs.h"
#include "profile/profile_codec.h"
#include "profile/profile_line.h"

namespace runtimelang::lngtool::exchange {

std::string WithComments(const LanguageFile& file,
                         const std::vector<std::pair<std::size_t, std::u16string>>& comments) {
  const std::string_view bytes = file.bytes();
  const profile::ProfileCodec& codec = profile::DetectCodec(bytes);
  // Which lines are comment lines, and which of them stand right above an entry whose
  // comment changes; the same rules as CommentsOf.
  std::vector<bool> dropped(1);
  std::string line_break;
  std::size_t block_start = 0;  // the first comment line of the block now open; 0: none
  ForEachLine(bytes, [&](const FileLine& line) {
    // With the one element it starts with, `dropped[n]` stands for line n, as line numbers begin
    // at 1.
    dropped.push_back(false);
    // Stays empty while the lines seen have no break, as in a file of one unended line; the
    // codec's default serves then.
    if (line_break.empty()) line_break = line.bytes.substr(line.content_bytes);
    const profile::ParsedLine parsed = profile::ParseLine(line.content);
    const bool comment =
        parsed.kind == profile::LineKind::Other && !profile::TrimBlanks(line.content).empty();
    if (comment) {
      if (block_start == 0) block_start = line.number;
      return;
    }
    const bool changes = std::binary_search(
        comments.begin(), comments.end(), std::pair(line.number, std::u16string()),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    if (parsed.kind == profile::LineKind::Entry && changes && block_start != 0) {
      for (std::size_t i = block_start; i < line.number; ++i) dropped[i] = true;
    }
    block_start = 0;
  });
  if (line_break.empty()) line_break = codec.DefaultLineBreak();
  std::string kept(codec.Mark());
  kept.reserve(bytes.size());
  auto next = comments.begin();
  const std::string_view trailer = ForEachLine(bytes, [&](const FileLine& line) {
    if (dropped[line.number]) return;
    // One step forward at a time is enough, as `comments` and the lines both ascend.
    if (next != comments.end() && next->first == line.number) {
      const std::u16string& comment = next->second;
      // "a\nb" gives "; a" and "; b"; an empty comment still gives one "; " line.
      for (std::size_t start = 0; start <= comment.size();) {
        const std::size_t end = std::min(comment.find(u'\n', start), comment.size());
        kept += codec.Encode(u"; " + comment.substr(start, end - start));
        kept += line_break;
        start = end + 1;
      }
      ++next;
    }
    kept += line.bytes;
  });
  kept += trailer;
  return kept;
}

}  // namespace runtimelang::lngtool::exchange
