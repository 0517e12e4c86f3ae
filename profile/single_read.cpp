// ProfileFile::ReadOnce: the reading rules carried out line by line, stopping at the
// entry a read finds or at the end of the first section of the name.

#include "profile/byte_line_parser.h"
#include "profile/line_names.h"
#include "profile/profile_file.h"
#include "profile/profile_model.h"
#include "profile/unicode_codecs.h"

namespace runtimelang::profile {
namespace {

// Where a read stands in the lines of a file.
class Search {
 public:
  Search(const LineNames& names, std::u16string_view section, std::u16string_view key)
      : names_(names), section_(names.Wanted(section)), key_(names.Wanted(key)) {
    looking_in_ = names_.Is({}, section_);  // the nameless section comes first
  }

  /// Takes the next line; true once the search is over.
  bool Header(std::string_view name) {
    if (looking_in_) return true;  // the first section of the name ended without the key
    looking_in_ = names_.Is(name, section_);
    return false;
  }
  bool Entry(std::string_view name) { return looking_in_ && names_.Is(name, key_); }

 private:
  const LineNames& names_;
  // Copies: what Wanted answers lasts only until its next call.
  std::u16string section_, key_;
  bool looking_in_;
};

}  // namespace

std::u16string ProfileFile::ReadOnce(std::string_view bytes, std::u16string_view section,
                                     std::u16string_view key) {
  const ProfileCodec& codec = DetectCodec(bytes);
  const LineNames names(codec);
  Search search(names, section, key);
  bytes.remove_prefix(codec.Mark().size());
  if (codec.Encoding() == TextEncoding::Utf16LE || codec.Encoding() == TextEncoding::Utf16BE) {
    const auto& utf16 = static_cast<const Utf16Codec&>(codec);
    bytes.remove_suffix(utf16.Trailer(bytes).size());
    std::u16string text;
    while (!bytes.empty()) {
      const RawLine line = codec.FirstLine(bytes);
      bytes.remove_prefix(line.bytes.size());
      const std::string_view content = line.bytes.substr(0, line.content_size);
      utf16.DecodeUnits(content, text);
      const ParsedLine parsed = ParseLine(text);
      const auto bytes_of = [&](std::u16string_view part) {
        return content.substr(static_cast<std::size_t>(part.data() - text.data()) * 2,
                              part.size() * 2);
      };
      if (parsed.kind == LineKind::Header && search.Header(bytes_of(parsed.name))) break;
      if (parsed.kind == LineKind::Entry && search.Entry(bytes_of(parsed.name))) {
        return ProfileModel::Answer(codec, bytes_of(parsed.value));
      }
    }
    return {};
  }
  bytes.remove_suffix(ByteTrailer(bytes).size());
  ByteLineParser lines(bytes, names.ByteFolding());
  for (ParsedByteLine line; lines.Next(line);) {
    if (line.kind == LineKind::Header && search.Header(line.name)) break;
    if (line.kind == LineKind::Entry && search.Entry(line.name)) {
      const std::string_view content = line.raw.bytes.substr(0, line.raw.content_size);
      const std::size_t equals = BytesBefore(content, '=').size();
      return ProfileModel::Answer(codec,
                                  TrimBlanksOf(BytesBefore(content.substr(equals + 1), '\0')));
    }
  }
  return {};
}

}  // namespace runtimelang::profile
