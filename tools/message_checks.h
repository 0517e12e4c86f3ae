#pragma once
// The faults of a free string that is a message (ICU MessageFormat): a pattern that
// does not parse, which the program then shows as it stands, and arguments that differ
// from the template's, which the program would not fill in.

#include <string>
#include <vector>

#include "tools/language_file.h"

namespace runtimelang::lngtool {

/// A message for each such fault of `entry`, a [Strings] entry of a translation;
/// `original` is the template's entry, null when there is none. A template's text that
/// is no message itself (a plain text with a brace) makes its translation none either.
std::vector<std::string> MessageProblems(const FileEntry& entry, const FileEntry* original);

}  // namespace runtimelang::lngtool
