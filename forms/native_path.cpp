#include "forms/native_path.h"

#include <unistd.h>

#include <array>

namespace runtimelang::forms {

std::filesystem::path NativePath(TextView path) {
  std::string bytes = text::ToUtf8(path);
  for (char& c : bytes) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(bytes);
}

Text ExecutableDirectory() {
  std::array<char, 4096> buffer{};
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return text::FromUtf8(std::filesystem::current_path().string());
  const std::filesystem::path exe(std::string(buffer.data(), static_cast<size_t>(length)));
  return text::FromUtf8(exe.parent_path().string());
}

}  // namespace runtimelang::forms
