#pragma once
// Whole-file reads and crash-safe replacement of files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runtimelang::profile {

enum class WriteStatus {
  Written,    // the file now holds the new bytes
  Unchanged,  // nothing needed writing
  Failed,     // nothing was changed: the old file, if any, stays byte for byte
};

/// The bytes of `path`; nullopt when it does not exist or cannot be read, and errno
/// says why (EINVAL for a file that is neither regular nor a directory).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Replaces the file at `path` with `bytes`, atomically: a temporary file in the same
/// directory, flushed to disk, renamed over the target. Keeps the target's permission
/// bits (and owner where allowed) and writes through a symbolic link to the file it
/// points at. A file that the process may not write, or that has no write permission
/// bit at all, is not changed. On failure no temporary file is left behind. A temporary
/// file that a killed replacement left (".<name>.<16 hex digits>.tmp", hidden from
/// listings) is removed by the next replacement of the same file; one that a running
/// replacement holds locked is not.
WriteStatus ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace runtimelang::profile
