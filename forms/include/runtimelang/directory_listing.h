#pragma once
// The runtime's directory listing: the names of the ordinary files that match a
// wildcard pattern, one per call, in the order the file system gives them.

#include <cstddef>
#include <vector>

#include <runtimelang/export.h>
#include <runtimelang/forms_text.h>

namespace runtimelang::forms {

class RUNTIMELANG_EXPORT DirectoryListing {
 public:
  /// Starts a listing. `pattern` is a path in the engine's form ("\" or "/" between
  /// directories) whose last part may hold "*" (any run of characters) and "?" (any one
  /// character); letter case does not count. Only ordinary files are listed: no
  /// directories, no hidden files (names starting with "."). Answers the first name,
  /// without its directory, or the empty text when nothing matches or the directory
  /// cannot be read.
  Text First(TextView pattern);

  /// The next name of the listing that First started; the empty text when none is left.
  Text Next();

 private:
  std::vector<Text> names_;
  std::size_t next_ = 0;
};

/// Whether `name` matches the wildcard `pattern`, ignoring letter case.
RUNTIMELANG_EXPORT bool MatchesWildcard(TextView pattern, TextView name);

}  // namespace runtimelang::forms
