#pragma once
// The directory and name that a write through a path lands on, found by opening the
// path one component at a time: every later call of the write (the lock, the read, the
// temporary file, the rename) is made relative to that directory's descriptor, so that
// a link put on the path after it was walked leads the write nowhere else.

#include <filesystem>
#include <string>

#include "profile/file_system.h"

namespace runtimelang::profile {

struct WriteTarget {
  Descriptor directory;  // O_PATH: for the *at calls, not for reading
  std::string name;      // no link: links at the name were followed; may not exist yet
};

/// Walks `path`, following symbolic links (at the name too) to the file they name,
/// which need not exist yet. Refuses a link, at any point of the path, in a sticky,
/// world-writable directory that belongs neither to the caller nor to the directory's
/// owner (StoreError::UnsafeLink), since another user could point it anywhere. A path
/// that names a directory ("dir/", "..") gives EISDIR.
Result<WriteTarget> OpenWriteTarget(const std::filesystem::path& path);

}  // namespace runtimelang::profile
