#include "tools/exchange/comment_lines.h"

#include <algorithm>

#include "profile/profile_codec.h"
#include "profile/profile_line.h"

namespace runtimelang::lngtool::exchange {

std::string WithComments(const LanguageFile& file,
                         const std::vector<std::pair<std::size_t, std::u16string>>& comments) {
  const std::string& bytes = file.bytes();
  const profile::ProfileCodec& codec = profile::DetectCodec(bytes);
  const profile::SplitBytes split =
      codec.Split(std::string_view(bytes).substr(codec.Mark().size()));
  // Which lines are comment lines, and which of them stand right above an entry whose
  // comment changes; the same rules as CommentsOf.
  std::vector<bool> dropped(split.lines.size() + 1);
  std::string line_break;
  std::size_t block_start = 0;  // the first comment line of the block now open; 0: none
  for (std::size_t number = 1; number <= split.lines.size(); ++number) {
    const profile::RawLine& line = split.lines[number - 1];
    if (line_break.empty()) line_break = line.bytes.substr(line.content_size);
    const std::u16string text = codec.Decode(line.bytes.substr(0, line.content_size));
    const profile::ParsedLine parsed = profile::ParseLine(text);
    const bool comment =
        parsed.kind == profile::LineKind::Other && !profile::TrimBlanks(text).empty();
    if (comment) {
      if (block_start == 0) block_start = number;
      continue;
    }
    const bool changes =
        std::binary_search(comments.begin(), comments.end(), std::pair(number, std::u16string()),
                           [](const auto& a, const auto& b) { return a.first < b.first; });
    if (parsed.kind == profile::LineKind::Entry && changes && block_start != 0) {
      for (std::size_t i = block_start; i < number; ++i) dropped[i] = true;
    }
    block_start = 0;
  }
  if (line_break.empty()) line_break = codec.DefaultLineBreak();
  std::string kept(codec.Mark());
  auto next = comments.begin();
  for (std::size_t number = 1; number <= split.lines.size(); ++number) {
    if (dropped[number]) continue;
    if (next != comments.end() && next->first == number) {
      const std::u16string& comment = next->second;
      for (std::size_t start = 0; start <= comment.size();) {
        const std::size_t end = std::min(comment.find(u'\n', start), comment.size());
        kept += codec.Encode(u"; " + comment.substr(start, end - start));
        kept += line_break;
        start = end + 1;
      }
      ++next;
    }
    kept += split.lines[number - 1].bytes;
  }
  kept += split.trailer;
  return kept;
}

}  // namespace runtimelang::lngtool::exchange
