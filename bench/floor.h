#pragma once
// The floor: the least any reader or writer of these files must do. Loading reads the
// file once and parses it into hash maps that point into its bytes, where every key is
// looked up; saving builds the same text in memory and writes it once, crash-safely:
// a temporary file, flushed to disk, renamed over the target.

#include <string>
#include <string_view>
#include <unordered_map>

namespace runtimelang::bench {

using Keys = std::unordered_map<std::string_view, std::string_view>;
using Sections = std::unordered_map<std::string_view, Keys>;

/// The bytes of the file at `path`; aborts when it cannot be read.
std::string Slurp(const char* path);

/// Section name: key: value, pointing into `bytes`.
Sections Parse(std::string_view bytes);

/// Writes `bytes` into `target` through a temporary file, flushed, then renamed.
bool WriteCrashSafely(const std::string& target, std::string_view bytes);

}  // namespace runtimelang::bench
