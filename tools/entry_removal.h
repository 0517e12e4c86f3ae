#pragma once
// Entries removed from a file in one pass over its lines: what removing each of their
// keys again and again, until a read finds none, leaves, without a search through the
// section for each duplicate.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "profile/profile_file.h"

namespace runtimelang::lngtool {

/// Keys to remove: by the lookup form of their section's name, the lookup forms of
/// the keys, both as the file makes them (ProfileFile::LookupForm).
using RemovedKeys = std::unordered_map<std::u16string, std::unordered_set<std::u16string>>;

/// The bytes of `file` without every entry line, in the first section of its name,
/// whose key `removed` holds for that section; every other byte stays as it is.
std::string WithoutEntries(const profile::ProfileFile& file, const RemovedKeys& removed);
/// The same for a file's bytes.
std::string WithoutEntries(std::string_view bytes, const RemovedKeys& removed);

}  // namespace runtimelang::lngtool
