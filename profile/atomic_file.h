#pragma once
// Crash-safe replacement of files.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "profile/byte_sink.h"
#include "profile/result.h"
#include "profile/write_lock.h"

namespace runtimelang::profile {

/// What a write that succeeded did.
enum class WriteStatus {
  Written,    // the file now holds the new bytes
  Unchanged,  // nothing needed writing
};

/// Replaces the file that `lock` holds with the bytes that `contents` hands its sink,
/// atomically: a temporary file in the same directory, flushed to disk, renamed over
/// the target. The temporary is created so that only its owner can open it, and gets
/// the target's owner and group, permission bits, access control list and extended
/// attributes before its first byte (a new file: the mode the umask leaves); it never
/// has more permission than the target. Where one of them cannot be kept (a writer of
/// the file's group who may not give the copy to its owner), the file is not changed. A
/// file that the process may not write, or that has no write permission bit at all, is
/// not changed. On failure no temporary file is left behind, also when `contents`
/// throws. A temporary file that a killed replacement left (".<name>.<slot>.tmp",
/// hidden from listings) is removed by the next replacement of the same file. On
/// failure the old file, if any, stays byte for byte, and the result holds the reason.
Result<WriteStatus> ReplaceLockedFile(const WriteLock& lock,
                                      const std::function<bool(ByteSink&)>& contents);

/// Replaces the file at `path` with `bytes` under its write lock, as ReplaceLockedFile;
/// a write through a symbolic link lands on the file it points at.
Result<WriteStatus> ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace runtimelang::profile
