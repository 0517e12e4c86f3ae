#include "tools/failure.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "tools/command.h"

namespace runtimelang::lngtool {
namespace {

void Say(std::string_view what, std::string_view name, int error) {
  std::cerr << "lngtool: cannot " << what << " " << name << ": " << Reason(error) << "\n";
}

}  // namespace

std::string Reason(int error) {
  // The store answers EINVAL for a FIFO, a device or a socket in the file's place.
  if (error == EINVAL) return "not a regular file";
  if (error == 0) return "unknown error";
  return std::strerror(error);
}

int CannotRead(std::string_view name) {
  Say("read", name, errno);
  return kUsageError;
}

int CannotWrite(std::string_view name) {
  Say("write", name, errno);
  return kProblems;
}

}  // namespace runtimelang::lngtool
