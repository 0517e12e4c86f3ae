#pragma once
// The language files that a save could not write are reported to the forms runtime,
// since the engine's calls raise no error for them: a program that wants to show its
// user overrides Runtime::WriteFailed.

#include <filesystem>

#include "profile/error.h"
#include <runtimelang/runtime.h>

namespace runtimelang::engine {

/// Reports to `runtime` that `file` could not be written, and why; never throws.
void ReportWriteFailure(forms::Runtime& runtime, const std::filesystem::path& file,
                        const profile::Error& why) noexcept;

}  // namespace runtimelang::engine
