#include "forms/native_path.h"

#include <unistd.h>

#include <array>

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
  if (path.empty() || path.back() != u'\\') path += u'\\';
  return path += name;
}

Text ExecutableDirectory() {
  std::array<char, 4096> buffer{};
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return PathText(std::filesystem::current_path());
  const std::filesystem::path exe(std::string(buffer.data(), static_cast<size_t>(length)));
  return PathText(exe.parent_path());
}

}  // namespace runtimelang::forms
