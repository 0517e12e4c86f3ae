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

std::string ReadFailure(std::error_code error) {
  // A whole-file read fails with EINVAL for a FIFO, a device or a socket in the file's place.
  if (error == std::errc::invalid_argument) return "not a regular file";
  if (!error) return "unknown error";
  return std::strerror(error.value());
}

}  // namespace

std::error_code ReadProblem(std::string_view name) {
  // O_NONBLOCK: a FIFO in the file's place must not hang the tool.
  const int fd = ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {errno, std::generic_category()};
  struct stat status {};
  std::error_code problem;
  if (::fstat(fd, &status) != 0) {
    problem = {errno, std::generic_category()};
  } else if (!S_ISREG(status.st_mode)) {
    problem = std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                           : std::errc::invalid_argument);
  }
  ::close(fd);
  return problem;
}

int CannotReadWholeFile(std::string_view name) {
  return CannotRead(name, {errno, std::generic_category()});
}

int CannotRead(std::string_view name, std::error_code error) {
  std::cerr << "lngtool: cannot read " << name << ": " << ReadFailure(error) << "\n";
  return kUsageError;
}

int CannotWrite(std::string_view name, const profile::WriteError& error) {
  std::cerr << "lngtool: cannot write " << name << ": " << error.Message() << "\n";
  return error.refusal ? kUsageError : kProblems;
}

}  // namespace runtimelang::lngtool
