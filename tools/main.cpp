// lngtool: the translators' tool. Reads, writes and checks language files through the
// same profile-file store as the engine, so that it sees what the program sees.
//
// What holds for every command: a write that fails for want of memory or of room
// fails like any other, the old file staying, and so does writing the output.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tools/command.h"

namespace runtimelang::lngtool {
namespace {

int OutOfMemory(std::string_view detail = "") {
  std::cerr << "lngtool: out of memory" << (detail.empty() ? "" : ": ") << detail
            << "; no file was changed\n";
  return kProblems;
}

// Standard output is written through stdio, which reports a failed write only when
// its buffer is flushed: at the latest here.
bool FlushOutput() {
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;  // fflush's reason, read before another call can change it
  const bool written = flushed && !std::ferror(stdout) && std::cout.good();
  if (!written) {
    std::cerr << "lngtool: cannot write standard output: " << std::strerror(error) << "\n";
  }
  return written;
}

}  // namespace
}  // namespace runtimelang::lngtool

int main(int argc, char** argv) {
  using namespace runtimelang::lngtool;
  // Past a file-size limit, writing must fail with EFBIG and leave the old file,
  // not kill the tool and leave its temporary file behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // Standard error a line at a time: a check's many findings would otherwise cost a
  // write for each part of each line.
  std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
  std::cerr.unsetf(std::ios::unitbuf);
  int status;
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    status = RunCommandLine(args);
  } catch (const std::bad_alloc&) {
    status = OutOfMemory();
  } catch (const std::length_error& error) {
    status = OutOfMemory(error.what());  // a container asked to grow beyond its limit
  }
  if (!FlushOutput() && status == kOk) status = kProblems;
  return status;
}
