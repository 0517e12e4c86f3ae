/*
 * Reads a language file's bytes once, parses them in memory and takes the three descriptive
 * entries of its General section from that one parse.
 */
#include <string>
#include <utility>

#include "profile/file_system.h"
#include "profile/profile_file.h"
#include <runtimelang/language_info.h>

namespace runtimelang::engine {

std::optional<LanguageInfo> ReadLanguageInfo(const std::filesystem::path& path) {
  profile::Result<std::string> bytes = profile::ReadFileBytes(path);
  // Only a failed read gives nullopt.
  if (!bytes) return std::nullopt;
  const profile::ProfileFile file = profile::ProfileFile::Parse(std::move(*bytes));
  return LanguageInfo{file.Read(u"General", u"Language"), file.Read(u"General", u"Author"),
                      file.Read(u"General", u"Locale")};
}

}  // namespace runtimelang::engine
