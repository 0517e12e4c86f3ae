#pragma once
// The faults one entry of a translation can have in itself or against the template's
// entry: access keys, blanks and quotes that a read strips, length, characters.

#include <string>
#include <string_view>
#include <vector>

#include "engine/profile_file.h"
#include "engine/text_encoding.h"

namespace lngtool {

/// The access-key markers of a caption: "&" before a character; "&&" is a literal "&".
std::size_t CountAccessKeys(std::u16string_view text);

/// A message for each fault of `entry`, a file's entry in `encoding`; `original` is the
/// template's entry, null when there is none.
std::vector<std::string> ValueProblems(const engine::ProfileEntry& entry,
                                       const engine::ProfileEntry* original,
                                       engine::TextEncoding encoding);

}  // namespace lngtool
