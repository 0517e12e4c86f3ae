#pragma once
// Paths as programs and language files name them to the engine ("\" between
// directories, the same on every system) turned into paths of this file system ("/",
// the bytes of each name as text/file_name.h maps them, so that every name round-trips).

#include <filesystem>

#include <runtimelang/export.h>
#include <runtimelang/forms_text.h>
#include <runtimelang/runtime.h>  // ExecutableDirectory, AppRelativePath

namespace runtimelang::forms {

/// `path` with every "\" turned into "/", in the bytes of the file system's names.
/// Exported for the Qt layer's watcher, which opens the files the engine opens.
RUNTIMELANG_EXPORT std::filesystem::path NativePath(TextView path);

/// A path of the file system as the engine names it: its bytes as text.
Text PathText(const std::filesystem::path& path);

}  // namespace runtimelang::forms
