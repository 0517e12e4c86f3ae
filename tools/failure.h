#pragma once
// What lngtool says when a file cannot be read or written: the file and the reason,
// "cannot write de.lng: No space left on device".

#include <string>
#include <string_view>

namespace runtimelang::lngtool {

/// The reason errno gives, as the failed call left it: "Permission denied".
std::string Reason(int error);

/// "lngtool: cannot read NAME: REASON" on standard error; REASON from errno, which
/// must be as the failed read left it. Answers the exit status, a usage error.
int CannotRead(std::string_view name);

/// "lngtool: cannot write NAME: REASON" on standard error, from errno as the failed
/// write left it. Answers the exit status of problems found.
int CannotWrite(std::string_view name);

}  // namespace runtimelang::lngtool
