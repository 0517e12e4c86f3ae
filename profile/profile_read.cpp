// What a read answers for an entry, and the read of a single entry in one pass over a
// file's characters, without a model.

#include "profile/codecs.h"
#include "profile/profile_file.h"
#include "profile/profile_model.h"
#include "profile/unicode_codecs.h"
#include "profile/value_form.h"
#include "text/code_points.h"

namespace runtimelang::profile {
namespace {

// A read of one entry line by line, stopping at the end of the first section of the name.
template <class Char>
std::u16string ReadLines(const ProfileCodec& codec, std::basic_string_view<Char> text,
                         std::u16string_view section, std::u16string_view key) {
  const LookupName wanted_section(codec, section);
  const LookupName wanted_key(codec, key);
  bool looking = wanted_section.Units().empty();  // the nameless section comes first
  while (!text.empty()) {
    const LineSpan span = FirstLineOf(text);
    const LineParts<Char> parts = ParseLineOf(text.substr(0, span.content_size));
    text.remove_prefix(span.size);
    if (parts.kind == LineKind::Header) {
      if (looking) return {};  // only the first section of a name is read
      looking = NameIs(codec, parts.name, wanted_section.Units());
    } else if (parts.kind == LineKind::Entry && looking &&
               NameIs(codec, parts.name, wanted_key.Units())) {
      return AnswerOf(codec, parts.value);
    }
  }
  return {};
}

}  // namespace

template <class Char>
std::u16string AnswerOf(const ProfileCodec& codec, std::basic_string_view<Char> value) {
  std::u16string text = ValueOfForm(Decoded(codec, value));
  // Files without a mark keep the old length of values; Unicode files read them whole.
  if (codec.Encoding() == TextEncoding::Windows1251) {
    text.resize(text::FirstCharacters(text, kMaxValueLength).size());
  }
  return text;
}

template std::u16string AnswerOf(const ProfileCodec& codec, std::string_view value);
template std::u16string AnswerOf(const ProfileCodec& codec, std::u16string_view value);

std::u16string ProfileFile::ReadOnce(std::string_view bytes, std::u16string_view section,
                                     std::u16string_view key) {
  const ProfileCodec& codec = DetectCodec(bytes);
  bytes.remove_prefix(codec.Mark().size());
  if (codec.Encoding() == TextEncoding::Utf16LE || codec.Encoding() == TextEncoding::Utf16BE) {
    const auto& utf16 = static_cast<const Utf16Codec&>(codec);
    bytes.remove_suffix(utf16.Trailer(bytes).size());
    std::u16string units;
    utf16.DecodeUnits(bytes, units);
    return ReadLines(codec, std::u16string_view(units), section, key);
  }
  bytes.remove_suffix(ByteTrailer(bytes).size());
  return ReadLines(codec, bytes, section, key);
}

}  // namespace runtimelang::profile
