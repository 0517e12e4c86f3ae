#pragma once
// The faults one entry of a translation can have in itself or against the template's
// entry: access keys, blanks and quotes that a read strips, length, characters.

#include <string>
#include <string_view>
#include <vector>

#include "profile/text_encoding.h"
#include "tools/language_file.h"

namespace runtimelang::lngtool {

/// The access-key markers of a caption: "&" before a character; "&&" is a literal "&".
std::size_t CountAccessKeys(std::u16string_view text);

/// A message for each fault of `entry`, a file's entry in `encoding`, and `raw`, all
/// after its "=" (LanguageFile::RawOf); `original` is the template's entry, null when
/// there is none, and `original_raw` all after its "=".
std::vector<std::string> ValueProblems(const FileEntry& entry, std::u16string_view raw,
                                       const FileEntry* original, std::u16string_view original_raw,
                                       profile::TextEncoding encoding);

}  // namespace runtimelang::lngtool
