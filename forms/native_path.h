#pragma once
// Paths as programs and language files name them to the engine ("\" between
// directories, the same on every system) turned into paths of this file system (UTF-8,
// "/").

#include <filesystem>

#include <runtimelang/forms_text.h>
#include <runtimelang/runtime.h>  // ExecutableDirectory

namespace runtimelang::forms {

/// `path` with every "\" turned into "/", encoded in UTF-8.
std::filesystem::path NativePath(TextView path);

}  // namespace runtimelang::forms
