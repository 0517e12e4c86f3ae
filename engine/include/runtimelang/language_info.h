#pragma once
// What a language file says of itself in its [General] section, for a program that lists
// the languages to choose from without applying them.

#include <filesystem>
#include <optional>

#include <runtimelang/export.h>
#include <runtimelang/forms_text.h>

namespace runtimelang::engine {

struct LanguageInfo {
  forms::Text name;        // Language: the display name; "" when none
  forms::Text translator;  // Author; "" when none
  forms::Text locale;      // Locale: a BCP 47 tag such as "de" or "pt-BR"; "" when none
};

/// The [General] entries of the language file at `path` (a path of this file system);
/// none when it is no regular file or cannot be read.
RUNTIMELANG_EXPORT std::optional<LanguageInfo> ReadLanguageInfo(const std::filesystem::path& path);

}  // namespace runtimelang::engine
