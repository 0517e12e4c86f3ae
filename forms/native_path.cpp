/*
 * Converts between the engine's backslash paths and the file system's, and finds the directory the
 * program file lies in.
 */
#include "forms/native_path.h"

#include "text/file_name.h"

namespace runtimelang::forms {

std::filesystem::path NativePath(TextView path) {
  std::string bytes = text::FileNameBytes(path);
  for (char& c : bytes) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(bytes);
}

Text PathText(const std::filesystem::path& path) { return text::FileNameText(path.native()); }

Text AppRelativePath(TextView app_path, TextView name) {
  if (!name.empty() && name.front() == u'/') return Text(name);
  Text path(app_path);
  // The separator is added only when missing: "/opt/app" and "German.lng" give
  // "/opt/app\German.lng", which NativePath later turns into "/opt/app/German.lng".
  if (path.empty() || path.back() != u'\\') path += u'\\';
  return path += name;
}

Text ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return PathText(std::filesystem::current_path());
  return PathText(exe.parent_path());
}

}  // namespace runtimelang::forms
