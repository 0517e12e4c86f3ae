#pragma once
// Word of the language files a save could not write goes to the forms runtime, which
// the engine's calls never raise an error for: a program that wants to tell its user
// hears of it there.

#include <vector>

#include "profile/profile_batch.h"
#include <runtimelang/runtime.h>

namespace runtimelang::engine {

/// Tells `runtime` of each failed file, by its path and the reason; never throws.
void TellWriteFailures(forms::Runtime& runtime,
                       const std::vector<profile::FailedFile>& failures) noexcept;

}  // namespace runtimelang::engine
