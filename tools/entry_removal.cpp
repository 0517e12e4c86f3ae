/*
 * Copies a file line by line and leaves out the entry lines whose section and key are among the
 * removed ones. Each header line switches the key set in force, and the entries after it are
 * checked against that set until the next header. Section and key names are compared by their
 * lookup forms, made with the codec detected from the bytes.
 */
#include "tools/entry_removal.h"

#include "profile/codecs.h"
#include "profile/profile_codec.h"
#include "profile/profile_line.h"
#include "profile/profile_model.h"
#include "tools/language_file.h"

namespace runtimelang::lngtool {

std::string WithoutEntries(const profile::ProfileFile& file, const RemovedKeys& removed) {
  return WithoutEntries(file.Bytes(), removed);
}

std::string WithoutEntries(std::string_view bytes, const RemovedKeys& removed) {
  const profile::ProfileCodec& codec = profile::DetectCodec(bytes);
  std::string kept(codec.Mark());
  kept.reserve(bytes.size());
  // Reads look only into the first section of a name; the lines before the first
  // header are the first section named "".
  std::unordered_set<std::u16string> sections_seen;
  const auto enter = [&](std::u16string_view name) -> const std::unordered_set<std::u16string>* {
    std::u16string form = profile::LookupFormOf(codec, name);
    // Looked up before the insert below moves `form` away.
    const auto found = removed.find(form);
    const bool first = sections_seen.insert(std::move(form)).second;
    // A second [A] gives null, so its entries stay even when `removed` names A.
    return first && found != removed.end() ? &found->second : nullptr;
  };
  const std::unordered_set<std::u16string>* keys = enter(u"");  // of the section, if any
  const std::string_view trailer = ForEachLine(bytes, [&](const FileLine& line) {
    const profile::ParsedLine parsed = profile::ParseLine(line.content);
    if (parsed.kind == profile::LineKind::Header) {
      keys = enter(parsed.name);
    } else if (parsed.kind == profile::LineKind::Entry && keys != nullptr &&
               keys->contains(profile::LookupFormOf(codec, parsed.name))) {
      return;
    }
    kept += line.bytes;
  });
  kept += trailer;
  return kept;
}

}  // namespace runtimelang::lngtool
