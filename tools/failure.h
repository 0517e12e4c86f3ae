#pragma once
// What lngtool says when a file cannot be read or written: the file and the reason,
// "cannot write de.lng: No space left on device".

#include <string_view>
#include <system_error>

#include "profile/error.h"

namespace runtimelang::lngtool {

/// Why `name` is not a regular file that can be opened for reading; nothing when it is.
/// For commands that take the file's bytes under its write lock, where a file that
/// cannot be read is still told apart from one that cannot be written.
std::error_code WhyUnreadable(std::string_view name);

/// Writes "lngtool: cannot read NAME: REASON" to standard error and returns the exit status, a
/// usage error.
int CannotRead(std::string_view name, const std::error_code& error);

/// Writes "lngtool: cannot write NAME: REASON" to standard error and returns the exit status: a
/// usage error for a name the store refuses (the caller's to change), else problems.
int CannotWrite(std::string_view name, const profile::Error& error);

}  // namespace runtimelang::lngtool
