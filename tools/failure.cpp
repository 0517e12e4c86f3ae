#include "tools/failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/command.h"

namespace runtimelang::lngtool {
namespace {

std::string ReadFailure(int error) {
  // A whole-file read answers EINVAL for a FIFO, a device or a socket in the file's place.
  if (error == EINVAL) return "not a regular file";
  if (error == 0) return "unknown error";
  return std::strerror(error);
}

}  // namespace

bool CanRead(std::string_view name) {
  // O_NONBLOCK: a FIFO in the file's place must not hang the tool.
  const int fd = ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const int error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  ::close(fd);
  if (!regular) errno = error;
  return regular;
}

int CannotRead(std::string_view name, int error) {
  std::cerr << "lngtool: cannot read " << name << ": " << ReadFailure(error) << "\n";
  return kUsageError;
}

int CannotWrite(std::string_view name, const profile::WriteError& error) {
  std::cerr << "lngtool: cannot write " << name << ": " << error.Message() << "\n";
  return error.refusal ? kUsageError : kProblems;
}

}  // namespace runtimelang::lngtool
