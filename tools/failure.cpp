/*
 * Tries whether a file opens for reading, and turns read and write failures into a line on
 * standard error and an exit status.
 */
#include "tools/failure.h"

#include <fcntl.h>

#include <iostream>

#include "profile/file_system.h"
#include "tools/command.h"

namespace runtimelang::lngtool {

std::error_code WhyUnreadable(std::string_view name) {
  const profile::Result<profile::Descriptor> fd = profile::OpenRegular(std::string(name), O_RDONLY);
  // An error_code made with no arguments means success, so callers can test the result as a
  // condition.
  return fd ? std::error_code() : fd.error().code;
}

int CannotRead(std::string_view name, const std::error_code& error) {
  std::cerr << "lngtool: cannot read " << name << ": " << error.message() << "\n";
  return kUsageError;
}

int CannotWrite(std::string_view name, const profile::Error& error) {
  std::cerr << "lngtool: cannot write " << name << ": " << error.Message() << "\n";
  return error.refusal ? kUsageError : kProblems;
}

}  // namespace runtimelang::lngtool
