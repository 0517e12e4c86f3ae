#pragma once
// Translators' comments written back into a language file: the comment lines above an
// entry, as CommentsOf reads them, replaced by the ones a translators' tool gives.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/language_file.h"

namespace runtimelang::lngtool::exchange {

/// The bytes of `file` with the comment block above each entry line that `comments`
/// names (entry line: comment, ascending) made that comment: one "; " line for each of
/// its lines, with the file's own line break, in the file's encoding. Every other byte
/// stays as it is.
std::string WithComments(const LanguageFile& file,
                         const std::vector<std::pair<std::size_t, std::u16string>>& comments);

}  // namespace runtimelang::lngtool::exchange
