#pragma once
// Every codec of language files, and the one that a file's bytes or an encoding stand
// for.

#include <string_view>

#include "profile/profile_codec.h"
#include "profile/text_encoding.h"
#include "profile/unicode_codecs.h"

namespace runtimelang::profile {

/// The codec whose mark `bytes` begin with; Windows-1251 when they begin with none.
const ProfileCodec& DetectCodec(std::string_view bytes);
/// The codec of files in `encoding`.
const ProfileCodec& CodecFor(TextEncoding encoding);

}  // namespace runtimelang::profile
