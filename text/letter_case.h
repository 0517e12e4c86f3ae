#pragma once
// Letter case as names of properties, files, sections and keys ignore it.

#include <runtimelang/export.h>
#include <runtimelang/text.h>

namespace runtimelang::text {

/// Equal but for the letter case of ASCII letters: how the runtime matches
/// property and method names.
// Exported although private: the Qt library matches method names with it too.
RUNTIMELANG_EXPORT bool EqualsIgnoringAsciiCase(TextView a, TextView b);

/// The lower-case form of `c` for the letters of Latin, Latin-1, Latin Extended-A,
/// Greek and Cyrillic; every other unit unchanged. Names of files, sections and keys
/// are compared through it.
char16_t FoldCase(char16_t c);

}  // namespace runtimelang::text
