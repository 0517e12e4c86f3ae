/*
 * Chooses the codec for a file's bytes, by the mark they begin with or by an encoding already
 * known, with Windows-1251 as the fallback of both.
 */
#include "profile/codecs.h"

namespace runtimelang::profile {

const ProfileCodec& DetectCodec(std::string_view bytes) {
  // No mark is a prefix of another, so the order does not matter.
  const ProfileCodec* const marked[] = {&Utf8Codec::Instance(), &Utf16Codec::LittleEndian(),
                                        &Utf16Codec::BigEndian()};
  for (const ProfileCodec* codec : marked) {
    if (bytes.starts_with(codec->Mark())) return *codec;
  }
  // Empty input and UTF-8 without its mark end up here too.
  return Windows1251Codec::Instance();
}

const ProfileCodec& CodecFor(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return Utf8Codec::Instance();
    case TextEncoding::Utf16LE:
      return Utf16Codec::LittleEndian();
    case TextEncoding::Utf16BE:
      return Utf16Codec::BigEndian();
    case TextEncoding::Windows1251:
      break;
  }
  // Outside the switch, so that a value matching no case still gets a codec.
  return Windows1251Codec::Instance();
}

}  // namespace runtimelang::profile
