#pragma once
// Entries removed from a file in one pass over its lines: what removing each of their
// keys again and again, until a read finds none, leaves, without a search through the
// section for each duplicate.

#include <string>
#include <string_view>
#include <unordered_set>

#include "profile/profile_file.h"

namespace runtimelang::lngtool {

/// The form under which `file` finds the entry of `key` in `section`: two entries are
/// the same entry exactly when their forms are equal.
std::u16string EntryKey(const profile::ProfileFile& file, std::u16string_view section,
                        std::u16string_view key);

/// The bytes of `file` without every entry line, in the first section of its name,
/// whose EntryKey is in `removed`; every other byte stays as it is.
std::string WithoutEntries(const profile::ProfileFile& file,
                           const std::unordered_set<std::u16string>& removed);

}  // namespace runtimelang::lngtool
