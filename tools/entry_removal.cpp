#include "tools/entry_removal.h"

#include "profile/profile_codec.h"
#include "profile/profile_line.h"

namespace runtimelang::lngtool {

std::string WithoutEntries(const profile::ProfileFile& file, const RemovedKeys& removed) {
  const std::string bytes = file.Bytes();
  const profile::ProfileCodec& codec = profile::DetectCodec(bytes);
  const profile::SplitBytes split =
      codec.Split(std::string_view(bytes).substr(codec.Mark().size()));
  std::string kept(codec.Mark());
  kept.reserve(bytes.size());
  // Reads look only into the first section of a name; the lines before the first
  // header are the first section named "".
  std::unordered_set<std::u16string> sections_seen;
  const auto enter = [&](std::u16string_view name) -> const std::unordered_set<std::u16string>* {
    std::u16string form = file.LookupForm(name);
    const auto found = removed.find(form);
    const bool first = sections_seen.insert(std::move(form)).second;
    return first && found != removed.end() ? &found->second : nullptr;
  };
  const std::unordered_set<std::u16string>* keys = enter(u"");  // of the section, if any
  for (const profile::RawLine& line : split.lines) {
    const std::u16string text = codec.Decode(line.bytes.substr(0, line.content_size));
    const profile::ParsedLine parsed = profile::ParseLine(text);
    if (parsed.kind == profile::LineKind::Header) {
      keys = enter(parsed.name);
    } else if (parsed.kind == profile::LineKind::Entry && keys != nullptr &&
               keys->contains(file.LookupForm(parsed.name))) {
      continue;
    }
    kept += line.bytes;
  }
  kept += split.trailer;
  return kept;
}

}  // namespace runtimelang::lngtool
