#include "tools/entry_removal.h"

#include "profile/profile_codec.h"
#include "profile/profile_line.h"

namespace runtimelang::lngtool {

std::u16string EntryKey(const profile::ProfileFile& file, std::u16string_view section,
                        std::u16string_view key) {
  // Lines hold no NUL, so neither of the two names does.
  return file.LookupForm(section) + u'\0' + file.LookupForm(key);
}

std::string WithoutEntries(const profile::ProfileFile& file,
                           const std::unordered_set<std::u16string>& removed) {
  const std::string bytes = file.Bytes();
  const profile::ProfileCodec& codec = profile::DetectCodec(bytes);
  const profile::SplitBytes split =
      codec.Split(std::string_view(bytes).substr(codec.Mark().size()));
  std::string kept(codec.Mark());
  kept.reserve(bytes.size());
  // Reads look only into the first section of a name; the lines before the first
  // header are the first section named "".
  std::unordered_set<std::u16string> sections_seen = {file.LookupForm(u"")};
  std::u16string section;
  bool first_of_name = true;
  for (const profile::RawLine& line : split.lines) {
    const std::u16string text = codec.Decode(line.bytes.substr(0, line.content_size));
    const profile::ParsedLine parsed = profile::ParseLine(text);
    if (parsed.kind == profile::LineKind::Header) {
      section = parsed.name;
      first_of_name = sections_seen.insert(file.LookupForm(section)).second;
    } else if (parsed.kind == profile::LineKind::Entry && first_of_name &&
               removed.contains(EntryKey(file, section, parsed.name))) {
      continue;
    }
    kept += line.bytes;
  }
  kept += split.trailer;
  return kept;
}

}  // namespace runtimelang::lngtool
